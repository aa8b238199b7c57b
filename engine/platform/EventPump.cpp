/*
 * Turns SDL events into pointer and key samples, queues them, and hands them to Input one frame's
 * share at a time. Poll and Handle fill the queues, with positions already converted to screen
 * pixels, and FeedFrame drains them. The held flags sit between the two: they drop presses and
 * releases that change nothing, and tell ReleaseHeld what to let go of when the game goes away.
 */
#include "engine/platform/EventPump.h"

#include <SDL.h>

#include "engine/platform/Window.h"

namespace engine {

namespace {

std::optional<KeyCode> KeyFor(int sym) {
    switch (sym) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back button
            return KeyCode::Escape;
        default:
            return std::nullopt;
    }
}

// Indexes arrays of three, so the values of the keys KeyFor returns must stay below 3. A new key
// needs larger arrays here and in FeedFrame, and a place in ReleaseHeld's list.
std::size_t Index(KeyCode key) {
    return static_cast<std::size_t>(key);
}

}  // namespace

void EventPump::Poll(int timeoutMs) {
    SDL_Event event;
    // The wait takes the event off SDL's queue, so it has to be handled here or it would be lost.
    if (timeoutMs > 0 && SDL_WaitEventTimeout(&event, timeoutMs)) Handle(event);
    while (SDL_PollEvent(&event)) Handle(event);
}

void EventPump::Handle(const SDL_Event& event) {
    const bool wasAway = away();
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window.event);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            hidden_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            hidden_ = false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            Pointer(
                event.type == SDL_MOUSEBUTTONDOWN ? PointerSample::Press : PointerSample::Release,
                ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            Pointer(PointerSample::Move, ToScreen(static_cast<float>(event.motion.x),
                                                  static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& touch = event.tfinger;
            // The first finger down owns the pointer until it lifts; a second finger is ignored
            // meanwhile, and does not take over afterwards without a new touch.
            if (event.type == SDL_FINGERDOWN && !finger_) finger_ = touch.fingerId;
            if (!finger_ || *finger_ != touch.fingerId) break;
            int width = 0, height = 0;
            // SDL gives touch positions as fractions of the window, while ToScreen expects window
            // points.
            SDL_GetWindowSize(window_.handle(), &width, &height);
            const Vector2 at =
                ToScreen(touch.x * static_cast<float>(width), touch.y * static_cast<float>(height));
            if (event.type == SDL_FINGERUP) finger_.reset();
            Pointer(event.type == SDL_FINGERDOWN ? PointerSample::Press
                    : event.type == SDL_FINGERUP ? PointerSample::Release
                                                 : PointerSample::Move,
                    at);
            break;
        }
        default:
            break;
    }
    // Only the change from present to away releases: losing focus and then being minimised lets go
    // once.
    if (away() && !wasAway) ReleaseHeld();
}

void EventPump::HandleWindowEvent(uint8_t event) {
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
    }
}

void EventPump::HandleKey(int sym, bool down, bool repeat) {
    const std::optional<KeyCode> key = KeyFor(sym);
    // Comparing with the held state also drops a key-up whose release ReleaseHeld has already
    // queued.
    if (!key || repeat || !playerInput_ || keyHeld_[Index(*key)] == down) return;
    keyHeld_[Index(*key)] = down;
    keys_.push_back({*key, down});
}

void EventPump::Pointer(PointerSample::Kind kind, Vector2 at) {
    if (!playerInput_) return;
    // Presses and releases must alternate; moves pass whether or not the pointer is held, so
    // hovering is reported too.
    if (kind == PointerSample::Press && pointerHeld_) return;
    if (kind == PointerSample::Release && !pointerHeld_) return;
    if (kind != PointerSample::Move) pointerHeld_ = kind == PointerSample::Press;
    // Remembered because ReleaseHeld needs a position and a focus change brings none.
    lastPointer_ = at;
    pointer_.push_back({kind, at});
}

void EventPump::ReleaseHeld() {
    if (pointerHeld_) Pointer(PointerSample::Release, lastPointer_);
    // Later motion of a finger still on the glass is ignored, since only a new touch sets finger_.
    finger_.reset();
    for (const KeyCode key : {KeyCode::Space, KeyCode::UpArrow, KeyCode::Escape})
        if (keyHeld_[Index(key)]) {
            keyHeld_[Index(key)] = false;
            keys_.push_back({key, false});
        }
}

void EventPump::FeedFrame() {
    // With move, press, move, release waiting, this frame takes the move and the press, the next
    // one the rest.
    while (!pointer_.empty()) {
        const PointerSample sample = pointer_.front();
        pointer_.pop_front();
        if (sample.kind == PointerSample::Move) {
            Input::QueueMove(sample.at);
            continue;
        }
        if (sample.kind == PointerSample::Press)
            Input::QueuePress(sample.at);
        else
            Input::QueueRelease(sample.at);
        break;
    }
    std::array<bool, 3> keyPressed{}, keyReleased{};
    while (!keys_.empty()) {
        const KeySample sample = keys_.front();
        const std::size_t key = Index(sample.key);
        // Down, up, down, up of one key splits into two frames of down, up. Stopping at the first
        // sample that doesn't fit, instead of skipping it, keeps the order between keys, so other
        // keys behind it wait as well.
        if (keyReleased[key] || (sample.down && keyPressed[key])) break;
        keys_.pop_front();
        (sample.down ? keyPressed : keyReleased)[key] = true;
        Input::QueueKey(sample.key, sample.down);
    }
}

Viewport EventPump::CurrentViewport() const {
    return FitViewport(window_.drawableWidth(), window_.drawableHeight(), Screen::width(),
                       Screen::height());
}

// Goes from window points to drawable pixels, flips y, then scales from the viewport to the
// logical screen. With a 400 × 800 window, an 800 × 1600 drawable filled by the viewport and a 400
// × 800 screen, (100, 200) becomes pixel (200, 400), 1200 from the bottom, and ends as (100, 600).
// Points on the letterbox bars are not clamped and land outside the screen's range.
Vector2 EventPump::ToScreen(float windowX, float windowY) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.handle(), &width, &height);
    const float drawableWidth = static_cast<float>(window_.drawableWidth());
    const float drawableHeight = static_cast<float>(window_.drawableHeight());
    // High-DPI windows have more drawable pixels than window points.
    const float px = width > 0 ? windowX * drawableWidth / static_cast<float>(width) : windowX;
    const float py = height > 0 ? windowY * drawableHeight / static_cast<float>(height) : windowY;
    const Viewport view = CurrentViewport();
    // An empty viewport has no scale to divide by.
    if (view.width <= 0 || view.height <= 0) return {0, 0};
    const float fromBottom = drawableHeight - py;
    return {(px - static_cast<float>(view.x)) * static_cast<float>(Screen::width()) /
                static_cast<float>(view.width),
            (fromBottom - static_cast<float>(view.y)) * static_cast<float>(Screen::height()) /
                static_cast<float>(view.height)};
}

}  // namespace engine
