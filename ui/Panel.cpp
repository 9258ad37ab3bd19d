#include "ui/Panel.h"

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

}  // namespace Bus_UI
