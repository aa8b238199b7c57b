/*
 * Builds one canvas with a banner strip and a full-screen cover, then makes them match the ads in
 * SdkState on each frame. Build creates the widgets once, hidden; Advance moves a private clock
 * and calls Follow, which picks the panels to show, times the close button and refits the layout.
 * The close button only passes the tap to the ad; the cover drops when Follow finds no full-screen
 * ad of this world in SdkState.
 */
#include "sdk/AdScreen.h"

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/SdkState.h"
#include "sdk/SimulatedAd.h"
#include "sdk/SimulatedNetwork.h"

namespace sdk {

namespace {

// Colours that read as an advert, not as the game: a dark sponsor screen with a bright
// badge, and a yellow banner.
constexpr engine::Color kCoverColour{0.10f, 0.09f, 0.16f, 1};
constexpr engine::Color kBannerColour{1.00f, 0.84f, 0.25f, 1};
constexpr engine::Color kBannerTextColour{0.15f, 0.12f, 0.05f, 1};
constexpr engine::Color kLabelColour{1, 1, 1, 1};
constexpr engine::Color kCloseColour{0.92f, 0.92f, 0.95f, 1};
constexpr engine::Color kCloseTextColour{0.10f, 0.09f, 0.16f, 1};
constexpr float kCloseSize = 140;
constexpr float kCloseMargin = 40;

engine::GameObject* Widget(engine::World& world, const std::string& name,
                           engine::GameObject* parent, engine::Vector2 size) {
    engine::GameObject* object = world.CreateGameObjectWith(
        name, std::make_unique<engine::RectTransform>(), parent ? parent->transform() : nullptr);
    // The cast holds because the object was created with a RectTransform as its transform.
    static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(size);
    return object;
}

engine::Image* Fill(engine::GameObject& object, engine::Color colour) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = colour;
    return image;
}

// A label that the pointer passes through, so the widget under it takes the taps.
engine::Text* Label(engine::World& world, engine::GameObject& parent, const std::string& text,
                    int fontSize, engine::Color colour) {
    const auto* rect = static_cast<const engine::RectTransform*>(parent.transform());
    auto* label = Widget(world, parent.name() + "Label", &parent, rect->sizeDelta())
                      ->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = colour;
    label->raycastTarget = false;
    return label;
}

engine::RectTransform& RectOf(const engine::Ref<engine::GameObject>& object) {
    return *static_cast<engine::RectTransform*>(object->transform());
}

// Only full-screen ads reach this, so whatever is not rewarded is an interstitial.
const char* KindText(AdKind kind) {
    return kind == AdKind::Rewarded ? "Rewarded video" : "Interstitial ad";
}

// The ad on screen, when it belongs to `world`.
const std::shared_ptr<SimulatedAd>* OnScreenIn(const std::shared_ptr<SimulatedAd>& ad,
                                               const engine::World* world) {
    // The result points at the shared_ptr passed in and takes no share of the ad, so it is valid
    // only as long as that shared_ptr is.
    return ad && ad->world() == world ? &ad : nullptr;
}

}  // namespace

void AdScreen::Build(engine::World& world) {
    if (world_) return;
    world_ = &world;
    engine::GameObject* canvas = Widget(world, kCanvasName, nullptr, {0, 0});
    canvas->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

    banner_ = Widget(world, kBannerName, canvas, {0, kBannerHeight});
    Fill(*banner_, kBannerColour);
    Label(world, *banner_, "Ad  ·  Banner", 48, kBannerTextColour);
    banner_->SetActive(false);

    cover_ = Widget(world, kCoverName, canvas, {0, 0});
    Fill(*cover_, kCoverColour);  // opaque and a raycast target: the game gets no pointer
    // Created before the close button so that it is the cover's first child, the one FitToScreen
    // resizes.
    kindLabel_ = Label(world, *cover_, "", 72, kLabelColour);
    close_ = Widget(world, kCloseName, cover_.get(), {kCloseSize, kCloseSize});
    Fill(*close_, kCloseColour);
    // Captures nothing and looks the ad up at the moment of the tap, so one listener serves every
    // ad and a tap with no ad up does nothing.
    close_->AddComponent<engine::Button>()->onClick.AddListener([] {
        if (const auto& ad = SdkState::FullScreen()) ad->CloseByUser();
    });
    Label(world, *close_, "X", 64, kCloseTextColour);
    close_->SetActive(false);
    cover_->SetActive(false);
    FitToScreen();
}

void AdScreen::Advance(float, float unscaledDelta) {
    // Unscaled time, so the close button still becomes due while the game is paused.
    now_ += unscaledDelta;
    if (world_ && banner_ && cover_) Follow();
}

void AdScreen::Follow() {
    banner_->SetActive(OnScreenIn(SdkState::Banner(), world_) != nullptr);
    const auto* ad = OnScreenIn(SdkState::FullScreen(), world_);
    if (!ad) {
        cover_->SetActive(false);
        // Forgetting the address lets the next ad start its own close timer, even if it is
        // allocated at the same place.
        shown_ = nullptr;
        return;
    }
    // A different ad restarts the timer and renames the cover; the same ad keeps its start time
    // from frame to frame.
    if (shown_ != ad->get()) {
        shown_ = ad->get();
        shownAt_ = now_;
        if (kindLabel_) kindLabel_->text = KindText((*ad)->kind());
    }
    cover_->SetActive(true);
    // Frame times are floats: a whole number of frames must reach the close time.
    constexpr double kSlackSeconds = 1e-6;
    // With a close time of 5 and an ad raised at clock 12, the button appears once the clock
    // reaches 17. Until then it is hidden again on each frame, which also clears the state left by
    // the previous ad.
    close_->SetActive(now_ - shownAt_ + kSlackSeconds >=
                      SimulatedNetwork::Settings().closeButtonSeconds);
    // Repeated on each frame so that a change of screen size is picked up while an ad is showing.
    FitToScreen();
}

// The canvas matches the screen's width; its height follows the screen's shape.
void AdScreen::FitToScreen() const {
    const float width = engine::Canvas::kReferenceWidth;
    // Pixels become canvas units: a screen 2400 pixels high at a scale factor of 1.25 is 1920
    // units.
    const float height =
        static_cast<float>(engine::Screen::height()) / engine::Canvas::ScaleFactor();
    RectOf(cover_).SetSizeDelta({width, height});
    RectOf(banner_).SetSizeDelta({width, kBannerHeight});
    // Offsets are from the screen's centre. At height 1920 the banner's centre is at (150 - 1920)
    // / 2 = -885, so its lower edge is at -960, the bottom of the screen.
    RectOf(banner_).SetAnchoredPosition({0, (kBannerHeight - height) / 2});
    // Top right corner, inset by the margin: at height 1920 the button's centre is at 890 - 40 =
    // 850 and its upper edge at 920, 40 below the top.
    RectOf(close_).SetAnchoredPosition(
        {(width - kCloseSize) / 2 - kCloseMargin, (height - kCloseSize) / 2 - kCloseMargin});
    // Labels copied their panel's size when built, and the cover's was then zero, so they must be
    // resized along with the panels.
    for (const auto& panel : {banner_, cover_}) {
        const engine::Transform* node = panel->transform();
        if (node->childCount() > 0)
            if (auto* label = dynamic_cast<engine::RectTransform*>(node->GetChild(0)))
                label->SetSizeDelta(RectOf(panel).sizeDelta());
    }
}

}  // namespace sdk
