#pragma once
// The script of every tutorial conversation: one row per step, keyed by conversation and step.

#include <cstdint>
#include <span>

/// What a step shows instead of a speech bubble.
enum class StepDisplay : uint8_t {
    None,
    /// The built machine (conversation - 29) and its product.
    Machine,
    /// One or four rewards (conversations 110 to 115).
    Reward,
};

/// One step. The defaults are those of a step the script leaves alone.
struct ConversationStep {
    int16_t conversation = 0;
    int16_t step = 0;
    /// A text-table key, or the text itself when `literal`.
    const char* text = "";
    bool literal = false;
    bool speakerLeft = true;
    /// Guide kinds: 0 none, 1 to 6 (6 only on the right).
    int8_t leftKind = 0;
    int8_t rightKind = 0;
    bool dim = false;
    bool last = false;
    StepDisplay display = StepDisplay::None;
};

namespace TutorialScript {

/// The step's row; nullptr when the conversation has no script or no such step.
const ConversationStep* stepOf(int conversationId, int stepIndex);
/// What an id without a script shows: one undimmed bubble beside the left guide, ending on the next tap.
const ConversationStep& errorStep();
/// Every row, ordered by conversation and step.
std::span<const ConversationStep> allSteps();

} // namespace TutorialScript
