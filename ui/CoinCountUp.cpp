/*
 * Polls the text of total each frame and eases shown towards the number it finds. from_, to_ and
 * elapsed_ describe one count; a changed total starts another from the value then reached.
 */
#include "ui/CoinCountUp.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(CoinCountUp);

namespace {

// The whole text must be a number: empty text, "1,000" or an overflowing value gives nullopt.
std::optional<int64_t> ReadNumber(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

void CoinCountUp::Reflect(engine::FieldVisitor& v) {
    v.Field("total", total);
    v.Field("shown", shown);
}

void CoinCountUp::Start() {
    if (!total) return;
    // Equal ends mean the opening total is shown without a count.
    if (const std::optional<int64_t> value = ReadNumber(total->text)) from_ = to_ = *value;
    Show(to_);
}

void CoinCountUp::Update() {
    if (!total) return;
    const std::optional<int64_t> target = ReadNumber(total->text);
    if (!target) {
        // Nothing to count: show the text as it stands.
        if (shown) shown->text = total->text;
        return;
    }
    // Must run before elapsed_ is reset, as it needs the old progress. Counting 100 to 200, 0.4 s
    // gives OutQuad(0.5) = 0.75, so the next count starts from 175.
    if (*target != to_) {
        // From wherever the count has got to, so a second payment carries on smoothly.
        from_ = std::llround(
            static_cast<double>(from_) +
            static_cast<double>(to_ - from_) *
                engine::Evaluate(engine::Ease::OutQuad, std::min(1.0f, elapsed_ / kSeconds)));
        to_ = *target;
        elapsed_ = 0;
    }
    if (elapsed_ >= kSeconds) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    const float progress =
        engine::Evaluate(engine::Ease::OutQuad, std::min(1.0f, elapsed_ / kSeconds));
    Show(std::llround(static_cast<double>(from_) + static_cast<double>(to_ - from_) * progress));
}

void CoinCountUp::Show(int64_t value) {
    if (shown) shown->text = std::to_string(value);
}
