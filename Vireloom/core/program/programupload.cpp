/*
 * Fetches a controller's code image and variable names through its record and has them listed as
 * text. Each failing step returns early: without a record index the result keeps its default
 * ControllerMissing, and a failed read carries the reader's own text.
 */
#include "programupload.h"

#include "VireloomCode.h"

#include <array>
#include <vector>

#include "controllerrecordlookup.h"
#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "core/records/refreshflags.h"

namespace vireloom {

namespace {
// Every controller, everything including its log information.
constexpr int kUploadRefresh = RefreshAllModules | RefreshLogInfo | RefreshModuleNames | RefreshModuleValues
    | RefreshModuleConfig | RefreshInformation;
} // namespace

ProgramUpload::ProgramUpload(Moorwarden& network)
    : m_network(network)
{
}

ProgramUpload::Result ProgramUpload::Run(const std::string& name, const std::string& addressText)
{
    Result result;
    const int index = ControllerRecordLookup::FindRefreshed(m_network, name, addressText, kUploadRefresh);
    if (index < 0)
        return result;
    std::array<uint8_t, 4096> image{};
    std::vector<std::string> names;
    std::string error;
    // Exactly 1 counts as success. The flags argument is the result's own field, so whatever the
    // reader stores there is returned with a failure too.
    if (m_network.GetController(index).ReadProgram(image, result.flags, names, error) != 1) {
        result.outcome = Outcome::ReaderFailed;
        result.text = latin1(error);
        return result;
    }
    result.outcome = Outcome::Listed;
    Code_Disassemble(result.text, image, latin1(names), QStringLiteral("\r\n"));
    return result;
}

} // namespace vireloom
