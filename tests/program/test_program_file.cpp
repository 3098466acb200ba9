// Program files as the grower keeps them: CR LF on disk whatever the platform, LF or CR LF read
// alike, long lines kept whole, and a file that cannot be written left as it was.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>

#include "core/program/programfile.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must sit in the
// namespace of the Qt types, which these macros open when Qt is built with one. With them a failed
// comparison shows quoted text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}
QT_END_NAMESPACE

using vireloom::ProgramFile;

TEST(ProgramFile, EditLinesBecomeCrLfLinesAndComeBackTheSame)
{
    // The first two edits differ by one closing line break yet give the same eight bytes, because
    // Encode ends the last line itself.
    const struct {
        const char* what;
        QString edit;
        QByteArray file;
    } rows[] = {
        {"three lines, the middle one empty", QStringLiteral("a\n\nb"), "a\r\n\r\nb\r\n"},
        {"a text ending in a line break adds no empty line", QStringLiteral("a\n\nb\n"), "a\r\n\r\nb\r\n"},
        {"an empty edit is an empty file", QString(), ""},
        {"a lone empty line", QStringLiteral("\n"), "\r\n"},
        {"bytes above 127 as they are", QStringLiteral("// caf\u00E9"), "// caf\xE9\r\n"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ProgramFile::Encode(row.edit), row.file) << row.what;
        // The round trip starts from the file, not the edit: "a\n\nb" would come back as
        // "a\n\nb\n", while the file bytes come back unchanged.
        EXPECT_EQ(ProgramFile::Encode(ProgramFile::Decode(row.file)), row.file) << row.what;
    }
    EXPECT_EQ(ProgramFile::Decode("a\r\n\r\nb\r\n"), QStringLiteral("a\n\nb\n"));
}

TEST(ProgramFile, EveryLineEndReadsAlikeAndLongLinesStayWhole)
{
    const QString longLine(3000, QLatin1Char('x'));
    // The table puts a short line after this one, so a break added or lost at 1022 characters
    // would show.
    const QString exact(1022, QLatin1Char('y'));
    const struct {
        const char* what;
        QByteArray file;
        QString edit;
    } rows[] = {
        {"LF line ends", "a\nb\n", QStringLiteral("a\nb\n")},
        {"CR LF line ends", "a\r\nb\r\n", QStringLiteral("a\nb\n")},
        {"old CR line ends", "a\rb\r", QStringLiteral("a\nb\n")},
        {"a CR doubled by a text-mode copy", "a\r\r\nb", QStringLiteral("a\nb\n")},
        {"no line end after the last line", "a\r\nb", QStringLiteral("a\nb\n")},
        {"a line of 3000 characters", longLine.toLatin1() + "\r\n", longLine + QLatin1Char('\n')},
        {"a line of exactly 1022 characters", exact.toLatin1() + "\r\nz\r\n", exact + QStringLiteral("\nz\n")},
    };
    // Any run of CRs with its LF counts as one line end, so "a\r\r\nb" gives two lines and no
    // empty one between them.
    for (const auto& row : rows)
        EXPECT_EQ(ProgramFile::Decode(row.file), row.edit) << row.what;
}

TEST(ProgramFile, FilesThatCannotBeOpenedAreToldAndLeftAlone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("greenhouse.qpf"));
    ASSERT_TRUE(ProgramFile::Write(path, QStringLiteral("input t;\noutput h;")));
    // Reads the raw bytes with QFile and without text mode, so Decode cannot hide a wrong line
    // end.
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("input t;\r\noutput h;\r\n"));
    written.close();
    EXPECT_EQ(ProgramFile::Read(path), QStringLiteral("input t;\noutput h;\n"));

    // A read-only file keeps what it holds.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    EXPECT_FALSE(ProgramFile::Write(path, QStringLiteral("lost")));
    EXPECT_EQ(ProgramFile::Read(path), QStringLiteral("input t;\noutput h;\n"));

    // A file that cannot be read gives nullopt, which keeps it apart from an empty program.
    EXPECT_EQ(ProgramFile::Read(folder.filePath(QStringLiteral("missing.qpf"))), std::nullopt);
    EXPECT_EQ(ProgramFile::Read(folder.path()), std::nullopt);
    // Write does not create the missing folders on the way to the file.
    EXPECT_FALSE(ProgramFile::Write(folder.filePath(QStringLiteral("no/such/folder.qpf")), QStringLiteral("a")));
    // Gives back write permission so that the temporary folder can delete the file where the
    // platform refuses to remove a read-only one.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
