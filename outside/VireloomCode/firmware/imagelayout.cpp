/*
 * Converts a program image's header between bytes and an ImageHeader. The layout is two magic
 * bytes, a version, three one-byte counts (inputs, outputs, variables), then the names, each
 * behind its length byte, and the initial values as big-endian 16-bit words; the code follows
 * directly. Decoding goes through a reader whose methods return false at the first problem, with
 * the reason and byte offset left in the caller's fault. Encoding writes the same order without
 * checks, so both sides must change together.
 */
#include "imagelayout.h"

#include <algorithm>

namespace vireloom::code {

namespace {

// Reads the header front to back; every read checks that the bytes are there.
class HeaderReader {
public:
    HeaderReader(std::span<const uint8_t> image, ImageFault &fault) : m_image(image), m_fault(fault) {}

    bool byte(uint8_t &value)
    {
        if (m_position >= m_image.size())
            return fail("image truncated");
        value = m_image[m_position++];
        return true;
    }

    bool name(std::string &value)
    {
        const size_t start = m_position;
        uint8_t length = 0;
        if (!byte(length))
            return false;
        // Compared with the bytes left, and not by adding to the position; the subtraction cannot
        // wrap, as byte() has just kept m_position within the image.
        if (length > m_image.size() - m_position)
            return fail("image truncated");
        value.assign(m_image.begin() + static_cast<std::ptrdiff_t>(m_position),
                     m_image.begin() + static_cast<std::ptrdiff_t>(m_position + length));
        m_position += length;
        if (!ImageLayout::isName(value)) {
            // Back to the length byte, so that the fault points at the start of the entry and not
            // behind it.
            m_position = start;
            return fail("bad symbol name");
        }
        return true;
    }

    bool word(int16_t &value)
    {
        uint8_t high = 0, low = 0;
        if (!byte(high) || !byte(low))
            return false;
        // High byte first: FF FE gives 65534, which as int16_t is -2.
        value = static_cast<int16_t>((high << 8) | low);
        return true;
    }

    bool fail(const char *reason)
    {
        // The offset is the current position, so a caller that wants another one must move
        // m_position first, as name() does.
        m_fault = {reason, m_position};
        return false;
    }

    size_t position() const { return m_position; }

private:
    std::span<const uint8_t> m_image;
    ImageFault &m_fault;
    size_t m_position = 0;
};

} // namespace

/*! \brief The header of \a image, or nullopt with \a fault telling what is wrong where. */
std::optional<ImageHeader> ImageLayout::decodeHeader(std::span<const uint8_t> image, ImageFault &fault)
{
    // Bytes past kMaxImage are out of the reader's sight: a header that runs over the limit counts
    // as truncated, while a longer image alone is not refused here.
    HeaderReader reader(image.first(std::min(image.size(), kMaxImage)), fault);
    uint8_t magic0 = 0, magic1 = 0, version = 0, inputs = 0, outputs = 0, variables = 0;
    if (!reader.byte(magic0) || !reader.byte(magic1))
        return std::nullopt;
    if (magic0 != kMagic[0] || magic1 != kMagic[1]) {
        fault = {"bad magic", 0};
        return std::nullopt;
    }
    if (!reader.byte(version))
        return std::nullopt;
    if (version != kVersion) {
        fault = {"unknown format version " + std::to_string(version), 2};
        return std::nullopt;
    }
    if (!reader.byte(inputs) || !reader.byte(outputs) || !reader.byte(variables))
        return std::nullopt;
    // Added as size_t, so 200 and 100 give 300 instead of wrapping to 44 in a byte. Offset 3 is
    // the input count, the first of the two.
    if (size_t{inputs} + outputs > kMaxSymbols) {
        fault = {"more than 64 inputs and outputs", 3};
        return std::nullopt;
    }
    if (variables > kMaxVariables) {
        fault = {"more than 128 variables", 5};
        return std::nullopt;
    }
    // Sized only after the counts have passed their limits; the loops below then fill each entry
    // in image order.
    ImageHeader header;
    header.inputs.resize(inputs);
    header.outputs.resize(outputs);
    header.initialValues.resize(variables);
    for (std::string &name : header.inputs)
        if (!reader.name(name))
            return std::nullopt;
    for (std::string &name : header.outputs)
        if (!reader.name(name))
            return std::nullopt;
    for (int16_t &value : header.initialValues)
        if (!reader.word(value))
            return std::nullopt;
    // One input "run", no outputs and one variable put the code at 6 + 4 + 2 = 12.
    header.codeStart = reader.position();
    return header;
}

/*! \brief The bytes of \a header, to which the code is appended. */
std::vector<uint8_t> ImageLayout::encodeHeader(const ImageHeader &header)
{
    // The counts and name lengths are cut to one byte, so the caller must have kept them within
    // the limits. codeStart is not read: it follows from the sizes.
    std::vector<uint8_t> bytes = {kMagic[0],
                                  kMagic[1],
                                  kVersion,
                                  static_cast<uint8_t>(header.inputs.size()),
                                  static_cast<uint8_t>(header.outputs.size()),
                                  static_cast<uint8_t>(header.initialValues.size())};
    for (const auto *names : {&header.inputs, &header.outputs}) {
        for (const std::string &name : *names) {
            bytes.push_back(static_cast<uint8_t>(name.size()));
            bytes.insert(bytes.end(), name.begin(), name.end());
        }
    }
    for (int16_t value : header.initialValues) {
        // Shifted as unsigned so that the sign plays no part: -2 is written as FF FE, which word()
        // reads back.
        const auto bits = static_cast<uint16_t>(value);
        bytes.push_back(static_cast<uint8_t>(bits >> 8));
        bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
    }
    return bytes;
}

/*! \brief A name of the language: a letter or "_", then letters, digits or "_", at most 15. */
bool ImageLayout::isName(std::string_view name)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The empty test must come before front(), which needs at least one character. Keywords pass
    // here; ListingNames tests for them separately.
    if (name.empty() || name.size() > kMaxNameLength || !letter(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
}

/*! \brief True when \a image holds nothing but zeros: no program at all. */
bool ImageLayout::isEmpty(std::span<const uint8_t> image)
{
    // An image of no bytes counts as empty too, since all_of is true on an empty range.
    return std::all_of(image.begin(), image.end(), [](uint8_t b) { return b == 0; });
}

} // namespace vireloom::code
