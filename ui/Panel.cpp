#include "ui/Panel.h"

#include "ads/VideoAdHandler.h"

namespace Bus_UI {

bool Panel::IsVisable() const {
    return container && container->activeSelf();
}

bool Panel::Show() {
    if (!container || container->activeSelf()) {
        return false;
    }
    container->SetActive(true);
    return true;
}

bool Panel::Hide() {
    if (!container || !container->activeSelf()) {
        return false;
    }
    container->SetActive(false);
    return true;
}

void Panel::addmoney() {
    VideoAdHandler::Instance()->Coin();
}

}  // namespace Bus_UI
