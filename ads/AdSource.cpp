/*
 * Withdraws a destroyed source from `current_`, leaving another installed source alone.
 */
#include "ads/AdSource.h"

AdSource::~AdSource() {
    if (current_ == this) {
        current_ = nullptr;
    }
}
