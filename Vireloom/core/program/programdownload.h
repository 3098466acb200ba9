#pragma once
// "Download to controller": compiles the program text, writes its pages and variable names, and
// starts it only once the controller confirmed every write; a download that fails so leaves the
// program stopped.
//
//     ProgramDownload download(transport);
//     const ProgramDownload::Result result = download.Run(text, window);

#include <QString>

class QObject;

namespace vireloom {

class DownloadBatch;
class DownloadTransport;

class ProgramDownload {
public:
    enum class Outcome {
        Started,        ///< written, confirmed and running
        NotCompiled,    ///< the compiler's message says why; nothing was sent
        TooLong,        ///< more than 16 pages; nothing was sent
        ExchangeFailed, ///< a request went unanswered; the program was not started
        WriteRejected,  ///< a write was not confirmed; the program was not started
        StartRejected,  ///< the start was sent but the controller does not report the program running
    };

    struct Result {
        Outcome outcome = Outcome::NotCompiled;
        QString compilerMessage; ///< for NotCompiled
    };

    explicit ProgramDownload(DownloadTransport& transport);

    /// \brief Compiles \a programText (the compiler gets \a window) and downloads it.
    Result Run(const QString& programText, QObject* window);

private:
    Outcome Send(const DownloadBatch& batch);

    DownloadTransport& m_transport;
};

} // namespace vireloom
