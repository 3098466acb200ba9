#pragma once

#include <string>

class QObject;

namespace vireloom {

class ControllerLink;

/// The process view's and the peek dialog's reads of a running program: single parameters
/// (requests 45 and 46) and the peek at program execution (request 47).
class ParameterReads {
public:
    explicit ParameterReads(ControllerLink& link) : m_link(link) {}

    /// \brief Reads program parameter p; 1 with the value, 0 when no reply came or it held no number.
    int ReadNumber(int parameter, int& value);
    /// \brief Writes program parameter p (16 bits, low byte first); 1 once the controller answered "<OK>".
    int WriteNumbers(int parameter, int value);
    /// \brief Reads the peek text, blocks 0 to 3 until a short one; 1 with the text, 0 when the
    /// controller stayed busy (told in a box when a parent window is given; the text keeps the blocks read).
    int PeekExecution(std::string& text, QObject* parentWindow);

private:
    bool readPeekBlock(int block, std::string& answer);
    static void pause(int milliseconds);

    ControllerLink& m_link;
};

} // namespace vireloom
