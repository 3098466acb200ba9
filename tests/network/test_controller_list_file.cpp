// The controller list file (.qcf): what Save writes and what Read takes, through the window's rule.
#include <gtest/gtest.h>

#include "core/network/controllerentrylist.h"
#include "core/network/controllerlistfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using vireloom::ControllerEntryList;
using vireloom::ControllerListFile;

namespace {

// Bytes are cut into pieces by ControllerListFile and each piece is then offered to
// ControllerEntryList::add(), which drops blanks and repeats, so the reader need not filter them.
// Saving takes the list's sorted entries and writes one Latin-1 line for each. pieces() reads from
// a device that is already open, so the tests can feed it from memory, while load() and save()
// take a path and return false when the file cannot be opened.
QStringList piecesOf(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return ControllerListFile::pieces(buffer);
}

// Returns what the list holds after the pieces were offered, including entries it held before.
QStringList readInto(ControllerEntryList& list, const QByteArray& bytes)
{
    for (const QString& piece : piecesOf(bytes))
        list.add(piece);
    return list.entries();
}

} // namespace

TEST(ControllerListFile, RoundTripWritesSortedCrLfLinesAndReadsThemBack)
{
    ControllerEntryList window;
    // The byte e9 is one Latin-1 letter; in the file it must still be one byte, not the two of
    // UTF-8.
    for (const char* entry : {"North (127.0.0.4)", "blank_name (10.0.0.9:9000)", "GH\xe9 (gh.local)", "Alpha (127.0.0.2)"})
        window.add(QString::fromLatin1(entry));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.qcf"));
    ASSERT_TRUE(ControllerListFile::save(path, window.entries()));
    QFile file(path);
    // Opened without the Text flag, so the CR LF pairs are compared as they lie on the disk.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Alpha (127.0.0.2)\r\nblank_name (10.0.0.9:9000)\r\nGH\xe9 (gh.local)\r\n"
                                         "North (127.0.0.4)\r\n"));

    QStringList pieces;
    ASSERT_TRUE(ControllerListFile::load(path, pieces));
    ControllerEntryList fresh;
    for (const QString& piece : pieces)
        fresh.add(piece);
    EXPECT_EQ(fresh.entries(), window.entries());
    for (const QString& piece : pieces)
        fresh.add(piece);
    EXPECT_EQ(fresh.entries(), window.entries()) << "a file read twice adds its entries once";
}

TEST(ControllerListFile, ReaderTakesWhatCarelessHandsWrite)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList entries;
    };
    const QString gh1 = QStringLiteral("GH1 (10.0.0.5)");
    // The NUL row gives its length, 14 characters, the NUL and 5 more making 20, because a
    // QByteArray made from the plain literal would stop at the NUL.
    const Case cases[] = {
        {"LF line ends", "GH1 (10.0.0.5)\nGH2 (10.0.0.6)\n", {gh1, QStringLiteral("GH2 (10.0.0.6)")}},
        {"no line end after the last line", "GH1 (10.0.0.5)\r\nGH2 (10.0.0.6)", {gh1, QStringLiteral("GH2 (10.0.0.6)")}},
        {"empty and blank lines add nothing", "\r\n\n   \r\n\t\nGH1 (10.0.0.5)\r\n\r\n", {gh1}},
        {"a file of blank lines leaves the list empty", "\n\n\r\n \n", {}},
        {"a line holding only a listed name", "GH1 (10.0.0.5)\r\nGH1\r\ngh1 (10.0.0.5)\r\n", {gh1}},
        {"a lone CR ends the line's text", "GH1 (10.0.0.5)\rjunk\n", {gh1}},
        {"a NUL ends the line's text", QByteArray("GH1 (10.0.0.5)\0junk\n", 20), {gh1}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        ControllerEntryList list;
        EXPECT_EQ(readInto(list, c.bytes), c.entries) << c.what;
    }
}

TEST(ControllerListFile, LongLinesAreTakenInPiecesOf1022Characters)
{
    // 2100 characters make pieces of 1022, 1022 and 56; the line end closes the third, and the
    // next line begins a piece of its own.
    const QByteArray longLine = QByteArray(2100, 'x');
    const QStringList pieces = piecesOf(longLine + "\r\nGH1 (10.0.0.5)\r\n");
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(pieces[0], QString(1022, QLatin1Char('x')));
    EXPECT_EQ(pieces[1], QString(1022, QLatin1Char('x')));
    EXPECT_EQ(pieces[2], QString(56, QLatin1Char('x')));
    EXPECT_EQ(pieces[3], QStringLiteral("GH1 (10.0.0.5)"));
    // A line of exactly one piece leaves its line end as a piece of its own, which adds nothing.
    ControllerEntryList list;
    EXPECT_EQ(readInto(list, QByteArray(1022, 'y') + "\r\n").size(), 1);
}

TEST(ControllerListFile, FilesThatCannotBeOpenedAreReported)
{
    QTemporaryDir folder;
    // A piece put in beforehand shows that a failed load neither clears the list nor adds to it.
    QStringList pieces{QStringLiteral("kept")};
    EXPECT_FALSE(ControllerListFile::load(folder.filePath(QStringLiteral("missing.qcf")), pieces));
    EXPECT_EQ(pieces, QStringList{QStringLiteral("kept")});
    // save() does not create missing folders on the way to the file.
    EXPECT_FALSE(ControllerListFile::save(folder.filePath(QStringLiteral("no/such/folder/list.qcf")), {}));

    // A folder where the file should be: nothing is written and the folder stays.
    EXPECT_FALSE(ControllerListFile::save(folder.path(), {QStringLiteral("GH1 (10.0.0.5)")}));
    EXPECT_FALSE(ControllerListFile::load(folder.path(), pieces));
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());
}
