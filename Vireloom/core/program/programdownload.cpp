/*
 * Compiles program text into a fixed-size image, builds a batch of requests from it and sends that
 * batch in two exchanges. Run returns before any traffic when compiling yields no page count or
 * too many pages. Send lets the start part go out only after the replies to the write part have
 * passed their rules.
 */
#include "programdownload.h"

#include <QStringList>

#include <array>

#include "VireloomCode.h"
#include "core/protocol/latin1.h"
#include "downloadbatch.h"
#include "downloadreplycheck.h"
#include "downloadtransport.h"

namespace vireloom {

ProgramDownload::ProgramDownload(DownloadTransport& transport)
    : m_transport(transport)
{
}

ProgramDownload::Result ProgramDownload::Run(const QString& programText, QObject* window)
{
    std::array<uint8_t, DownloadBatch::kImageBytes> image{};
    Result result;
    const std::optional<int> pageCount =
        DownloadBatch::PageCount(Code_EmitCode(programText, result.compilerMessage, image, window));
    // The outcome still holds its default, NotCompiled, beside the message the compiler filled in.
    if (!pageCount)
        return result;
    if (*pageCount > DownloadBatch::kMaxPages) {
        result.outcome = Outcome::TooLong;
        return result;
    }
    QStringList inputs, outputs, reserved, variables;
    // This call is given no text, so it depends on the compile above having run first.
    Code_GetVariables(inputs, outputs, reserved, variables);
    result.outcome = Send(DownloadBatch::Build(image, *pageCount, latin1Bytes(variables)));
    return result;
}

ProgramDownload::Outcome ProgramDownload::Send(const DownloadBatch& batch)
{
    std::vector<std::string> replies;
    if (!m_transport.ExchangeAll(DownloadBatch::Texts(batch.writePart()), replies))
        return Outcome::ExchangeFailed;
    if (!DownloadReplyCheck::Failures(batch, batch.writePart(), replies).empty())
        return Outcome::WriteRejected;
    // Replies are judged by position, so none from the write part may remain.
    replies.clear();
    if (!m_transport.ExchangeAll(DownloadBatch::Texts(batch.startPart()), replies))
        return Outcome::ExchangeFailed;
    if (!DownloadReplyCheck::Failures(batch, batch.startPart(), replies).empty())
        return Outcome::StartRejected;
    return Outcome::Started;
}

} // namespace vireloom
