#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vireloom {

class ControllerLink;

/// The upload of the controller program for the program editor and the system report: code options
/// (request 32), the code pages (38) and the parameter names (42).
class ProgramReader {
public:
    static constexpr int kPageBytes = 256;
    static constexpr int kMaxPages = 16;
    static constexpr int kImageBytes = kPageBytes * kMaxPages;

    explicit ProgramReader(ControllerLink& link) : m_link(link) {}

    /// \brief Fills the program image (bytes beyond the pages read are 0), the code flags and the
    /// parameter names; 1 on success, 0 with the error text the editor shows.
    int ReadProgram(std::span<uint8_t, kImageBytes> image, int& codeFlags, std::vector<std::string>& names,
                    std::string& error);
    /// \brief The parameter names of blocks 0 and 1; their number, or -1 when a block got no answer.
    int ReadParameterBlocks(std::vector<std::string>& names);

private:
    bool readPages(int pageCount, std::span<uint8_t, kImageBytes> image, std::string& error);

    ControllerLink& m_link;
};

} // namespace vireloom
