#include "content/GameContent.h"

#include "content/PeopleFactory.h"
#include "level/Passenger.h"

bool GameContent::Load(const std::string& folder, std::string& error) {
    if (!levels_.Load(folder, error)) {
        return false;
    }
    buses_.Build();
    passengers_ = PeopleFactory::PassengerTemplates();
    return true;
}
