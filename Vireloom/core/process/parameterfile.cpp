/*
 * Turns the parameter list into name-and-value text and lays such text back over a list that
 * already exists. Reading goes character by character: line ends are normalised, pieces are cut,
 * and each piece sets at most one value. The list keeps its length, order and names, so a file
 * made for another program changes only the names both share. Save and Load open the path without
 * Qt's text mode, so Write and Read handle the CR LF themselves.
 */
#include "parameterfile.h"

#include "numberreading.h"

#include <QFile>
#include <QSaveFile>

#include <string>
#include <string_view>

namespace vireloom {

namespace {

// One piece of a line as the file is read: at most this many characters, its line feed included.
constexpr size_t kPieceLength = 1022;

std::vector<std::string_view> wordsOf(std::string_view piece)
{
    std::vector<std::string_view> words;
    size_t start = piece.find_first_not_of(" \n");
    // Words past the second are left out, so "Speed 12 rpm" gives "Speed" and "12".
    while (start != std::string_view::npos && words.size() < 2) {
        const size_t end = piece.find_first_of(" \n", start);
        words.push_back(piece.substr(start, end - start));
        start = piece.find_first_not_of(" \n", end);
    }
    return words;
}

int applyPiece(std::string_view piece, std::vector<ProgramParameter>& parameters)
{
    // The text ends at a NUL, as it would in a C string.
    piece = piece.substr(0, piece.find('\0'));
    const std::vector<std::string_view> words = wordsOf(piece);
    if (words.size() < 2)
        return 0;
    for (ProgramParameter& parameter : parameters) {
        if (parameter.name == words[0]) {
            parameter.value = NumberReading::Leading(words[1]);
            return 1;
        }
    }
    return 0;
}

} // namespace

bool ParameterFile::Write(QIODevice& device, const std::vector<ProgramParameter>& parameters)
{
    for (const ProgramParameter& parameter : parameters) {
        const QByteArray line = QByteArray::fromStdString(parameter.name) + ' ' + QByteArray::number(parameter.value)
                                + "\r\n";
        // A failed write returns -1 and a partial one a smaller count; both differ from the line's
        // size.
        if (device.write(line) != line.size())
            return false;
    }
    return true;
}

int ParameterFile::Read(QIODevice& device, std::vector<ProgramParameter>& parameters)
{
    // Read as a text file is: CR LF becomes LF first, then the pieces are cut.
    int matched = 0;
    std::string piece;
    const auto push = [&](char c) {
        piece += c;
        // A line of 1030 characters is applied as two pieces, 1022 and 8 long, each split into
        // words of its own.
        if (c == '\n' || piece.size() == kPieceLength) {
            matched += applyPiece(piece, parameters);
            piece.clear();
        }
    };
    // A CR is held back until the next character shows whether it belongs to a CR LF pair; CR CR
    // LF comes out as one CR and the line feed.
    bool carriageReturn = false;
    char c = 0;
    while (device.getChar(&c)) {
        if (carriageReturn) {
            carriageReturn = false;
            if (c == '\n') {
                push(c);
                continue;
            }
            push('\r');
        }
        if (c == '\r')
            carriageReturn = true;
        else
            push(c);
    }
    if (carriageReturn)
        push('\r');
    // The last line may lack its line feed and would otherwise be lost.
    if (!piece.empty())
        matched += applyPiece(piece, parameters);
    return matched;
}

ParameterFile::Outcome ParameterFile::Save(const QString& path, const std::vector<ProgramParameter>& parameters)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Outcome::CannotOpen;
    // When either step fails nothing is committed, and a file already at the path stays as it was.
    if (!Write(file, parameters) || !file.commit())
        return Outcome::CannotWrite;
    return Outcome::Done;
}

ParameterFile::Outcome ParameterFile::Load(const QString& path, std::vector<ProgramParameter>& parameters,
                                           int& matched)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::CannotOpen;
    matched = Read(file, parameters);
    return Outcome::Done;
}

} // namespace vireloom
