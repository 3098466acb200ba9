#pragma once
// "Read from controller" (also the program editor's first read): the code image and variable
// names the controller holds, listed by the compiler for the edit. The controller is found among
// the records by name and address; a record not found or not yet read is refreshed first.

#include <QString>

#include <string>

namespace vireloom {

class Moorwarden;

class ProgramUpload {
public:
    enum class Outcome {
        Listed,            ///< the text is the program's listing
        ReaderFailed,      ///< the text is the program reader's error text
        ControllerMissing, ///< no record of this name and address even after the refresh
    };

    struct Result {
        Outcome outcome = Outcome::ControllerMissing;
        QString text;   ///< lines end in CR LF, as the compiler and the reader give them
        int flags = -1; ///< the program flags, or -1 when the controller did not tell them
    };

    explicit ProgramUpload(Moorwarden& network);

    /// \brief Reads the program of the controller \a name at \a addressText. The refresh runs on
    /// the calling thread; the record is never added here.
    Result Run(const std::string& name, const std::string& addressText);

private:
    Moorwarden& m_network;
};

} // namespace vireloom
