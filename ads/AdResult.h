#pragma once

// How a shown advertisement ended, as the advertising source reports it.
enum class AdResult {
    Finished,  // watched to the end (a rewarded video pays)
    Skipped,   // closed early by the player
    Failed,    // could not be shown
};
