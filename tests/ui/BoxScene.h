#pragma once
// The race screen of HudScene with the treasure-box panel filled in as the scene has
// it: a BoxUI on UI_Rank's BoxGO (hidden), its close and key buttons, the key label
// and nine cards in a 3 × 3 grid, each with its back (shown), front with the amount
// (hidden) and lock (hidden). Nothing lies over the panel's widgets while it is up.
#include <memory>
#include <string>
#include <vector>

#include "ads/AdItem.h"
#include "ads/AllAdSDKCommonTools.h"
#include "tests/ui/HudScene.h"
#include "ui/BoxUI.h"
#include "ui/UI_Box.h"

namespace {

// A rewarded slot that is ready until shown; the test closes the video itself.
class TestVideo : public AdItem {
  public:
    int shows = 0;
    bool IsCanShow() override { return shows == 0; }
    void Show() override { ++shows; }
    // The player closes the video: the reward notification fires for it.
    void Close() { AllAdSDKCommonTools::NotifyUserEarnedReward(*this); }
};

class BoxScene : public HudScene {
  public:
    static constexpr int kCards = 9;

    BoxScene() : HudScene(Options{.runners = 1}) {
        engine::GameObject* panel = rank->BoxGO.get();
        box = panel->AddComponent<BoxUI>();
        box->BoxCloseBtn = Button("BoxCloseBtn", panel, {300, 600});
        box->BoxGetKeyBtn = Button("BoxGetKeyBtn", panel, {-300, 600});
        box->KeysNum = Label("KeysNum", panel, {0, 600});
        for (int i = 0; i < kCards; ++i) AddCard(i);
    }

    // A race won on a fifth level, its results, then the box as the results show it.
    void OpenBox() {
        Click(hud->StartBtn);
        race.game->isFirst = true;
        race.game->isShowBoxUI = true;
        race.game->GuanqiaGoldNum = 50;  // what a video for the HUD would pay again
        hud->CloseAllBtn();
        rank->OpenOutGame();
        rank->ShowBoxUI();
        Frames();  // the panel's scene start
    }

    // A fresh ready video as the only rewarded slot; the scene keeps every one it
    // made, so a video replaced in the list can still close.
    TestVideo& ReadyVideo() {
        videos.push_back(std::make_shared<TestVideo>());
        AllAdSDKCommonTools::allAdRVItems() = {videos.back()};
        return *videos.back();
    }

    UI_Box& Card(int i) { return *cards[static_cast<size_t>(i)]; }
    int KeysLeft() const { return race.game->BoxKeys - race.game->UseBoxKeys; }

    BoxUI* box = nullptr;
    std::vector<UI_Box*> cards;
    std::vector<std::shared_ptr<TestVideo>> videos;

  private:
    engine::GameObject* Rect(const std::string& name, engine::GameObject* parent,
                             engine::Vector2 position, engine::Vector2 size) {
        engine::GameObject* object = race.world.CreateGameObjectWith(
            name, std::make_unique<engine::RectTransform>(), parent->transform());
        auto* rect = static_cast<engine::RectTransform*>(object->transform());
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return object;
    }
    engine::Button* Button(const std::string& name, engine::GameObject* parent,
                           engine::Vector2 position) {
        engine::GameObject* object = Rect(name, parent, position, {200, 100});
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    }
    engine::Text* Label(const std::string& name, engine::GameObject* parent,
                        engine::Vector2 position) {
        auto* text = Rect(name, parent, position, {200, 60})->AddComponent<engine::Text>();
        text->raycastTarget = false;
        return text;
    }
    engine::GameObject* Picture(const std::string& name, engine::GameObject* parent, bool shown) {
        engine::GameObject* object = Rect(name, parent, {0, 0}, {200, 240});
        object->AddComponent<engine::Image>()->raycastTarget = false;
        object->SetActive(shown);
        return object;
    }
    void AddCard(int i) {
        const engine::Vector2 at{-300.0f + 300.0f * static_cast<float>(i % 3),
                                 300.0f - 300.0f * static_cast<float>(i / 3)};
        engine::GameObject* object =
            Rect("allBoxItem" + std::to_string(i), rank->BoxGO.get(), at, {200, 240});
        object->AddComponent<engine::Image>();  // takes the tap for the whole card
        UI_Box* card = object->AddComponent<UI_Box>();
        card->BeiMianGO = Picture("BeiMianGO", object, true);
        card->ZhengMianGo = Picture("ZhengMianGo", object, false);
        card->GoldNumText = Label("GoldNumText", card->ZhengMianGo.get(), {0, -50});
        card->Lock = Picture("Lock", object, false);
        box->allBoxItem.push_back(card);
        cards.push_back(card);
    }
};

}  // namespace
