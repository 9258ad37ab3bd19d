#pragma once

#include <functional>
#include <string_view>

#include "ads/AdResult.h"

// Where advertisements come from: asked whether a placement is ready, told to show it, and
// reporting how it ended. One source serves the game at a time; none means no advertisement
// is ever ready.
class AdSource {
public:
    using ResultHandler = std::function<void(AdResult)>;

    virtual ~AdSource();

    virtual bool IsReady(std::string_view placement) const = 0;
    // Shows the placement; `onResult` hears how it ended, once. A placement that is not ready
    // reports Failed at once.
    virtual void Show(std::string_view placement, ResultHandler onResult) = 0;
    // True while an advertisement covers the screen.
    virtual bool IsShowing() const = 0;

    static AdSource* Current() { return current_; }
    // Installs `source` (nullptr for none); a source removes itself when it goes.
    static void Use(AdSource* source) { current_ = source; }

private:
    static inline AdSource* current_ = nullptr;
};
