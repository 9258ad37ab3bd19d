#include "level/StarTrigger.h"

#include "engine/object/GameObject.h"
#include "level/LevelHandler.h"

void StarTrigger::Start() {
    if (!theLevelManager) {
        if (engine::GameObject* manager = engine::GameObject::Find("LevelManager")) {
            theLevelManager = manager->GetComponent<LevelHandler>();
        }
    }
}
