/*
 * Walks the code once from codeStart to the first END, tracking the stack depth that every path
 * would have at each instruction. A jump records its depth at its target, and the walk compares
 * that record with its own depth when it gets there. Jump targets are checked against instruction
 * starts after the walk, since a forward target has not been decoded when its jump is read. Only
 * then is a VerifiedProgram built, which the virtual machine runs without repeating these checks.
 */
#include "verifier.h"

#include "imagelayout.h"
#include "instruction.h"

#include <algorithm>
#include <utility>

namespace vireloom::code {

namespace {

// Marks a place no path has reached yet; real depths start at 0, so -1 cannot be mistaken for one.
constexpr int kUnreached = -1;

bool operandInRange(const Instruction &instruction, const ImageHeader &header, ImageFault &fault)
{
    const auto index = static_cast<size_t>(instruction.operand);
    const char *reason = nullptr;
    switch (instruction.info->operand) {
    case Operand::Input: reason = index < header.inputs.size() ? nullptr : "input index out of range"; break;
    case Operand::Output: reason = index < header.outputs.size() ? nullptr : "output index out of range"; break;
    case Operand::Variable: reason = index < header.variableCount() ? nullptr : "variable index out of range"; break;
    default: break;
    }
    if (reason)
        fault = {reason, instruction.offset};
    return reason == nullptr;
}

// The depth on arrival at an instruction: from the one before it and from the jumps to it.
bool mergeDepth(int &depth, int arriving, size_t offset, ImageFault &fault)
{
    // Nothing arrives from this side, so the depth already known stands.
    if (arriving == kUnreached)
        return true;
    if (depth != kUnreached && depth != arriving) {
        fault = {"stack depth differs between paths", offset};
        return false;
    }
    depth = arriving;
    return true;
}

bool applyStack(int &depth, const Instruction &instruction, ImageFault &fault)
{
    // Code after a JMP that no earlier jump targets has no depth to check; its opcodes and
    // operands are still checked.
    if (depth == kUnreached)
        return true;
    // Pops are tested before the net change, because ADD at depth 1 would otherwise end at a
    // plausible 0.
    if (depth < instruction.info->pops) {
        fault = {"stack underflow", instruction.offset};
        return false;
    }
    depth += instruction.info->pushes - instruction.info->pops;
    if (depth > ImageLayout::kMaxStack) {
        fault = {"stack overflow", instruction.offset};
        return false;
    }
    return true;
}

} // namespace

/*! \brief The program of \a image, or nullopt with \a fault naming the first problem found. */
std::optional<VerifiedProgram> Verifier::verify(std::span<const uint8_t> image, ImageFault &fault)
{
    image = image.first(std::min(image.size(), ImageLayout::kMaxImage));
    std::optional<ImageHeader> header = ImageLayout::decodeHeader(image, fault);
    if (!header)
        return std::nullopt;
    // Depth brought to each offset by the jumps seen so far.
    std::vector<int> depthByJump(image.size(), kUnreached);
    std::vector<bool> instructionStart(image.size(), false);
    std::vector<std::pair<size_t, size_t>> jumps;  // offset of the jump, its target
    int depth = 0;
    size_t offset = header->codeStart;
    for (;;) {
        const std::optional<Instruction> instruction = Instruction::decode(image, offset, fault);
        // The order matters: decode proves that offset lies inside the image before depthByJump is
        // indexed, and applyStack needs the merged depth.
        if (!instruction || !operandInRange(*instruction, *header, fault)
            || !mergeDepth(depth, depthByJump[offset], offset, fault) || !applyStack(depth, *instruction, fault))
            return std::nullopt;
        instructionStart[offset] = true;
        if (instruction->opcode() == Opcode::End)
            break;
        if (instruction->info->operand == Operand::Offset) {
            const size_t target = instruction->jumpTarget();
            if (target >= image.size()) {
                fault = {"jump out of range", offset};
                return std::nullopt;
            }
            // The depth is taken after the jump's own pop: a JZ reached at depth 1 records 0 at
            // its target.
            if (!mergeDepth(depthByJump[target], depth, offset, fault))
                return std::nullopt;
            jumps.emplace_back(offset, target);
            // Control never falls through a JMP, so the next instruction gets its depth from
            // earlier jumps alone.
            if (instruction->opcode() == Opcode::Jump)
                depth = kUnreached;
        }
        offset = instruction->next();
    }
    for (const auto &[jump, target] : jumps) {
        // Here offset is that of END. A target equal to it is allowed; a later one was never
        // decoded.
        if (target > offset || !instructionStart[target]) {
            fault = {target > offset ? "jump out of range" : "jump into an instruction", jump};
            return std::nullopt;
        }
    }
    // END is one byte long, so offset + 1 keeps it and drops the padding behind it.
    return VerifiedProgram(std::move(*header), image.first(offset + 1));
}

} // namespace vireloom::code
