/*
 * Answers JavaScript's questions about the running game with C strings of JSON. The exported
 * functions share one report, one session pointer and one answer buffer, so each call overwrites
 * the last result. StartLog has to come before Attach, because WebStateReport takes a set session
 * as proof that the report exists.
 */
#include "web/WebProbe.h"

#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/PlayersRunner.h"
#include "app/driver/ScriptError.h"
#include "app/driver/StateReport.h"
#include "app/driver/WidgetLocator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "race/JumpRegion.h"
#include "race/PlayerController.h"

namespace {

std::unique_ptr<StateReport> report;
GameSession* session = nullptr;
std::string answer;  // the last answer, alive until the next call

const char* Answer(const nlohmann::json& value) {
    // Invalid UTF-8 is replaced with U+FFFD, where dump's default handler would throw; -1 keeps
    // the JSON on one line.
    answer = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}

// A shown widget's rectangle in logical screen pixels; none if hidden or unknown.
std::optional<engine::Rect> ShownRect(const char* name) {
    if (!session) return std::nullopt;
    try {
        const engine::GameObject* widget = WidgetLocator(session->world()).Find(name);
        const auto* rect = dynamic_cast<const engine::RectTransform*>(widget->transform());
        // The cast gives null for a widget without a RectTransform, which then answers like a
        // hidden one.
        if (!rect || !engine::EventSystem::IsShown(*widget)) return std::nullopt;
        return engine::Canvas::ScreenRect(*rect);
    } catch (const ScriptError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* WebStateReport() {
    if (!session) return Answer(nullptr);
    // Stored as it comes: Answer would quote and escape this text as a JSON string.
    answer = report->TakeLine();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* WebWidgetCentre(const char* name) {
    if (!session) return Answer(nullptr);
    try {
        const auto aim =
            engine::EventSystem::HitCentre(*WidgetLocator(session->world()).Find(name));
        if (!aim.hits()) return Answer(nullptr);
        return Answer({{"x", aim.centre.x}, {"y", aim.centre.y}});
    } catch (const ScriptError&) {
        // An unknown name ends here, so the exception never reaches JavaScript.
        return Answer(nullptr);
    }
}

EMSCRIPTEN_KEEPALIVE const char* WebWidgetRect(const char* name) {
    const std::optional<engine::Rect> rect = ShownRect(name);
    if (!rect) return Answer(nullptr);
    return Answer({{"x", rect->min.x},
                   {"y", rect->min.y},
                   {"width", rect->size().x},
                   {"height", rect->size().y}});
}

EMSCRIPTEN_KEEPALIVE const char* WebJumpRegion() {
    const PlayerController* runner = session ? PlayersRunner() : nullptr;
    // Without a session the runner is null, and JumpRegion is tested before the switch
    // dereferences it.
    if (!runner || !runner->isEnterJumpRegion || !runner->JumpRegion || !CanTakeOff(*runner))
        return Answer(nullptr);
    switch (runner->JumpRegion->jumpRegionType) {
        case JumpRegionType::PrefectJumpRegion:
            // Becomes a JSON string, so the returned text includes the double quotes.
            return Answer("PrefectJumpRegion");
        case JumpRegionType::GreateJumpRegion:
            return Answer("GreateJumpRegion");
        case JumpRegionType::None:
            break;
    }
    return Answer(nullptr);
}
}

void WebProbe::StartLog() {
    report = std::make_unique<StateReport>();
}

void WebProbe::Attach(GameSession& game) {
    // Keeps only the address, so the session must outlive later queries.
    session = &game;
}
