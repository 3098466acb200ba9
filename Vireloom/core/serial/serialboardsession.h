#pragma once
// The serial set-up conversation with a controller board, over the serial library: the attention
// "+" before every command, the identification, reading the settings block, writing it byte by
// byte with an echo for each, stop and reset. Every call blocks until its answer or its time-out.

#include <functional>
#include <string>

#include "controllersettingsblock.h"

namespace vireloom {

class SerialBoardSession {
public:
    using Bytes = ControllerSettingsBlock::Bytes;
    /// Before every sixteenth byte of a write: the byte about to go and the number of the last.
    using WriteProgress = std::function<void(int byte, int lastByte)>;

    enum class Identification { NotConnected, NotCommunicating, Identified };

    /// The board's identification word, the first word of its answer to "v".
    static constexpr const char* IdentificationWord = "VBOARD";

    SerialBoardSession() = default;
    ~SerialBoardSession();
    SerialBoardSession(const SerialBoardSession&) = delete;
    SerialBoardSession& operator=(const SerialBoardSession&) = delete;

    bool OpenPort(int port);
    bool Connect();
    void ClosePort();
    bool Connected() const { return m_connected; }

    Identification Identify(std::string& version);
    bool ReadBlock(Bytes& block);
    bool WriteBlock(const Bytes& image, const WriteProgress& progress);
    bool Stop();
    bool Reset();

private:
    bool Attention();
    bool AskIdentification(std::string& answer);
    bool SendBlockBytes(const Bytes& image, const WriteProgress& progress);
    bool ReadWriteAnswer();
    bool VerifyWritten(const Bytes& image);

    bool m_connected = false;
};

} // namespace vireloom
