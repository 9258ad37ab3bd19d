#pragma once

namespace engine {

// A scene load in the background. Progress stops at 0.9 while activation is held back; setting
// allowSceneActivation lets the scene replace the others at the end of a frame.
class AsyncOperation {
public:
    bool allowSceneActivation = true;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace engine
