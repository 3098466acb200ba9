#include "firmware.h"

#include "plant.h"
#include "pointbinding.h"
#include "verifier.h"
#include "virtualmachine.h"

#include <algorithm>

namespace vireloom::sim {

namespace {

constexpr uint8_t kRunning = 0x01;
constexpr uint16_t kLeaveUnchanged = 0x8001;
constexpr uint16_t kOn = 0xFFFF;

// The announced pages as one image.
std::vector<uint8_t> announcedImage(const ControllerState &state)
{
    std::vector<uint8_t> image;
    for (int page = 0; page < std::clamp(state.programPages, 0, ControllerState::kCodePages); ++page) {
        const auto &bytes = state.code[static_cast<size_t>(page)];
        image.insert(image.end(), bytes.begin(), bytes.end());
    }
    return image;
}

// What an output point holds for a program value: off, on as the plug-ins write it, or unchanged.
uint16_t pointValueOf(int16_t value)
{
    const auto bits = static_cast<uint16_t>(value);
    return bits == kLeaveUnchanged ? kLeaveUnchanged : bits == 0 ? 0 : kOn;
}

} // namespace

/*! \brief Verifies the announced pages and runs them; false, and stopped, when they fail. */
bool Firmware::start()
{
    code::ImageFault fault;
    std::optional<code::VerifiedProgram> program = code::Verifier::verify(announcedImage(m_state), fault);
    ProgramRuntime &runtime = m_state.runtime;
    runtime.peekBlocks.clear();
    if (!program) {
        runtime.loaded.reset();
        m_state.programFlags &= static_cast<uint8_t>(~kRunning);
        return false;
    }
    const code::ImageHeader &header = program->header();
    if (runtime.pagesWritten)
        std::copy(header.initialValues.begin(), header.initialValues.end(), m_state.parameters.begin());
    runtime.pagesWritten = false;
    runtime.inputValues.assign(header.inputs.size(), ModuleState::kError);
    runtime.outputValues.assign(header.outputs.size(), 0);
    runtime.loaded = std::move(program);
    readPoints();
    m_state.programFlags |= kRunning;
    return true;
}

/*! \brief Stops the program; its last values stay for the peek. */
void Firmware::stop()
{
    m_state.programFlags &= static_cast<uint8_t>(~kRunning);
}

bool Firmware::running() const
{
    return m_state.runtime.loaded && (m_state.programFlags & kRunning);
}

/*! \brief The scans due up to \a now of the simulator's clock, each after a step of the plant. */
void Firmware::catchUp(SimClock::TimePoint now)
{
    ProgramRuntime &runtime = m_state.runtime;
    constexpr auto kMostBehind = std::chrono::seconds(kMaxCatchUpScans * kScanSeconds);
    runtime.lastScan = std::clamp(runtime.lastScan, now - kMostBehind, now);
    while (now - runtime.lastScan >= std::chrono::seconds(kScanSeconds)) {
        runtime.lastScan += std::chrono::seconds(kScanSeconds);
        Plant::step(m_state);
        m_state.refreshInputs(runtime.lastScan + m_state.clockOffset);
        if (running())
            scan();
    }
}

/*! \brief One run of the program: read the bound points, run, write the outputs it assigned. */
void Firmware::scan()
{
    if (!running())
        return;
    ProgramRuntime &runtime = m_state.runtime;
    const code::ImageHeader &header = runtime.loaded->header();
    readPoints();
    code::VirtualMachine::ScanValues values{runtime.inputValues, runtime.outputValues,
                                            std::span(m_state.parameters).first(header.variableCount())};
    code::VirtualMachine::scan(*runtime.loaded, values);
    for (size_t k = 0; k < header.outputs.size(); ++k) {
        int point = 0;
        ModuleState *module = (values.assignedOutputs >> k) & 1
                                  ? PointBinding::find(m_state, header.outputs[k], true, point)
                                  : nullptr;
        if (!module)
            continue;
        module->writeOutput(point, pointValueOf(runtime.outputValues[k]));
        // The peek shows the output as the point holds it: -1 for on, as the Remote I/O does.
        runtime.outputValues[k] = module->values[static_cast<size_t>(point)];
    }
}

// Inputs from their points (an error when unbound); bound outputs as they stand now, since the
// Remote I/O window may have switched them.
void Firmware::readPoints()
{
    ProgramRuntime &runtime = m_state.runtime;
    const code::ImageHeader &header = runtime.loaded->header();
    for (size_t k = 0; k < header.inputs.size(); ++k) {
        int point = 0;
        const ModuleState *module = PointBinding::find(m_state, header.inputs[k], false, point);
        runtime.inputValues[k] = module ? module->values[static_cast<size_t>(point)] : ModuleState::kError;
    }
    for (size_t k = 0; k < header.outputs.size(); ++k) {
        int point = 0;
        if (const ModuleState *module = PointBinding::find(m_state, header.outputs[k], true, point))
            runtime.outputValues[k] = module->values[static_cast<size_t>(point)];
    }
}

} // namespace vireloom::sim
