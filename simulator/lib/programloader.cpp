/*
 * Checks a description's program and places it in a controller's state, then starts it. load()
 * runs check() first, so a bad description throws before the state is touched.
 */
#include "programloader.h"

#include "firmware.h"
#include "imagelayout.h"
#include "programcompiler.h"

#include <algorithm>
#include <stdexcept>

namespace vireloom::sim {

/*! \brief False with \a error when the program of \a description does not compile or fit. */
bool ProgramLoader::check(const ControllerDescription &description, std::string &error)
{
    if (description.programImage.size() > code::ImageLayout::kMaxImage) {
        error = "program of " + description.name + ": image longer than 4096 bytes";
        return false;
    }
    // No source is valid: the controller then has a ready image or no program.
    if (description.programSource.empty())
        return true;
    const code::Compilation compiled = code::ProgramCompiler::compile(description.programSource);
    if (!compiled.succeeded())
        error = "program of " + description.name + ": " + compiled.errors.front().text + " (program line "
                + std::to_string(compiled.errors.front().line) + ")";
    return compiled.succeeded();
}

/*! \brief Loads and starts the program of \a description; throws for one that check() refuses. */
void ProgramLoader::load(ControllerState &state, const ControllerDescription &description)
{
    std::string error;
    if (!check(description, error))
        throw std::invalid_argument(error);
    std::vector<uint8_t> image = description.programImage;
    // Source takes precedence over a ready image, and only source brings variable names.
    if (!description.programSource.empty()) {
        code::Compilation compiled = code::ProgramCompiler::compile(description.programSource);
        image = std::move(compiled.image);
        state.programNames = compiled.variables;
    }
    if (image.empty())
        return;
    const size_t pageSize = ControllerState::kCodePageSize;
    // Rounds up, so one byte more than a full page counts as two pages.
    state.programPages = static_cast<int>((image.size() + pageSize - 1) / pageSize);
    for (size_t i = 0; i < image.size(); ++i)
        state.code[i / pageSize][i % pageSize] = image[i];
    state.runtime.pagesWritten = true;
    // The result is not examined: a refused image stays loaded but stopped.
    Firmware(state).start();
    // Comes after the start, which sets the variables afresh and would overwrite these values.
    // Names the program does not have are skipped.
    for (const auto &[name, value] : description.parameters) {
        const auto named = std::find(state.programNames.begin(), state.programNames.end(), name);
        if (named != state.programNames.end())
            state.parameters[static_cast<size_t>(named - state.programNames.begin())] = static_cast<int16_t>(value);
    }
}

} // namespace vireloom::sim
