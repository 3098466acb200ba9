/*
 * Interprets a verified program on a fixed local stack, reading and writing the caller's spans
 * directly. Each step decodes one instruction, moves the offset past it and then executes it, so a
 * jump merely overwrites the offset. Bounds, stack depth and decoding are not checked again,
 * because the verifier has settled them. Only the sizes of the caller's spans are tested, before
 * anything is changed.
 */
#include "virtualmachine.h"

#include "imagelayout.h"
#include "instruction.h"

#include <array>

namespace vireloom::code {

namespace {

// As an int16 this is -32768, which ordinary arithmetic can also produce.
constexpr int16_t kErrorValue = static_cast<int16_t>(0x8000);

// Keeps the low 16 bits: 40000 becomes -25536.
int16_t wrapped(int32_t value)
{
    return static_cast<int16_t>(value);
}

} // namespace

/*! \brief One run of \a program over \a values; false (nothing run) when the values do not fit it. */
bool VirtualMachine::scan(const VerifiedProgram &program, ScanValues &values)
{
    const ImageHeader &header = program.header();
    // Larger spans are accepted; the surplus values are left alone.
    if (values.inputs.size() < header.inputs.size() || values.outputs.size() < header.outputs.size()
        || values.variables.size() < header.variableCount())
        return false;
    const std::span<const uint8_t> image = program.image();
    std::array<int16_t, ImageLayout::kMaxStack> stack{};
    size_t top = 0;
    size_t offset = header.codeStart;
    // Cleared only once the sizes fit, so a refused scan leaves the earlier bits in place.
    values.assignedOutputs = 0;
    ImageFault unused;
    // Jumps only go forward, so the code length bounds the steps.
    for (size_t step = 0; step < image.size(); ++step) {
        // Dereferenced without a test: a verified program decodes at every offset it can reach.
        const Instruction instruction = *Instruction::decode(image, offset, unused);
        const auto index = static_cast<size_t>(instruction.operand);
        offset = instruction.next();
        switch (instruction.opcode()) {
        case Opcode::End: return true;
        case Opcode::Push: stack[top++] = static_cast<int16_t>(instruction.operand); break;
        case Opcode::LoadInput: stack[top++] = values.inputs[index]; break;
        // Reads what this scan stored earlier, or else the value the caller passed in.
        case Opcode::LoadOutput: stack[top++] = values.outputs[index]; break;
        case Opcode::LoadVariable: stack[top++] = values.variables[index]; break;
        case Opcode::StoreOutput:
            values.outputs[index] = stack[--top];
            // The shift is defined only for an index below 64.
            values.assignedOutputs |= uint64_t{1} << index;
            break;
        case Opcode::StoreVariable: values.variables[index] = stack[--top]; break;
        // Negating -32768 gives 32768 in 32 bits, which wraps back to -32768.
        case Opcode::Negate: stack[top - 1] = wrapped(-int32_t{stack[top - 1]}); break;
        case Opcode::Not: stack[top - 1] = stack[top - 1] == 0 ? 1 : 0; break;
        case Opcode::JumpIfZero:
            if (stack[--top] == 0)
                offset = instruction.jumpTarget();
            break;
        case Opcode::Jump: offset = instruction.jumpTarget(); break;
        default:
            // The right operand was pushed last. For 7 - 2 the 2 is popped and the 5 replaces the
            // 7.
            --top;
            stack[top - 1] = apply(instruction.opcode(), stack[top - 1], stack[top]);
            break;
        }
    }
    return true;
}

/*! \brief The binary operator \a opcode on \a left and \a right. */
int16_t VirtualMachine::apply(Opcode opcode, int16_t left, int16_t right)
{
    // 32 bits hold every intermediate result: the largest product is 2^30, and -32768 / -1 is
    // 32768 before it wraps.
    const int32_t a = left, b = right;
    switch (opcode) {
    case Opcode::Multiply: return wrapped(a * b);
    case Opcode::Divide: return b == 0 ? kErrorValue : wrapped(a / b);
    // The remainder takes the sign of the left operand: -7 % 2 is -1.
    case Opcode::Remainder: return b == 0 ? kErrorValue : wrapped(a % b);
    case Opcode::Add: return wrapped(a + b);
    case Opcode::Subtract: return wrapped(a - b);
    case Opcode::Less: return a < b;
    case Opcode::LessEqual: return a <= b;
    case Opcode::Greater: return a > b;
    case Opcode::GreaterEqual: return a >= b;
    case Opcode::Equal: return a == b;
    case Opcode::NotEqual: return a != b;
    // Both sides were computed before this point, so && and || do not skip the right one here.
    case Opcode::And: return a != 0 && b != 0;
    case Opcode::Or: return a != 0 || b != 0;
    default: return kErrorValue;
    }
}

} // namespace vireloom::code
