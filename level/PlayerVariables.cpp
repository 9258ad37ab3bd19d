#include "level/PlayerVariables.h"

#include "engine/anim/AnimationPlayer.h"
#include "level/DirectionalArrow.h"

DirectionalArrow* PlayerVariables::TheDirectionalArrow() const {
    return theDirectionalArrow.Get();
}

engine::AnimationPlayer* PlayerVariables::DoorAnimation() const {
    return doorAnimation.Get();
}
