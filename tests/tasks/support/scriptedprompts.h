/*
 * Replaces the interactive prompts with answers a test queues beforehand, handed out in order, one
 * per call. The prompts with text to check also log it, so a test can compare what was asked
 * afterwards. An exhausted queue gives the cautious answer: no, nothing chosen, or Cancel.
 */
#pragma once

#include "widgets/taskprompts.h"

#include <QStringList>

#include <deque>

namespace vireloom::test {

/// Answers the prompts from queues and keeps what was asked, so no modal box ever blocks a test.
class ScriptedPrompts : public TaskPrompts {
public:
    QStringList messages;   ///< "caption|text"
    QStringList questions;  ///< "caption|text"
    QStringList fileTitles; ///< one per file dialog
    std::deque<bool> yesNoAnswers;
    std::deque<QString> files;  ///< an empty entry means Cancel
    std::deque<QString> folders;
    std::deque<int> readOverwriteAnswers;
    int readOverwriteCalls = 0;

    void message(QWidget*, Icon, const QString& caption, const QString& text) override { messages << caption + u'|' + text; }
    bool askYesNo(QWidget*, const QString& caption, const QString& text) override
    {
        questions << caption + u'|' + text;
        return take(yesNoAnswers, false);
    }
    bool chooseFolder(QWidget*, const QString&, QString& folder) override
    {
        // An empty entry and an empty queue both count as Cancel, and the caller's folder is then
        // left untouched.
        const QString answer = take(folders, QString());
        if (answer.isEmpty())
            return false;
        folder = answer;
        return true;
    }
    bool chooseFile(QWidget*, const FileChoice& choice, QString& path) override
    {
        // Kept as "title|filter", and before the answer is known, so a cancelled dialog is
        // recorded too.
        fileTitles << choice.title + u'|' + choice.filter;
        const QString answer = take(files, QString());
        if (answer.isEmpty())
            return false;
        path = answer;
        return true;
    }
    int readOverwrite(QWidget*, const QString&) override
    {
        ++readOverwriteCalls;
        return take(readOverwriteAnswers, Cancel);
    }

private:
    template <typename T>
    static T take(std::deque<T>& queue, T fallback)
    {
        // front() on an empty deque is undefined, so this test must come first. Each answer is
        // used once: with true queued, the first askYesNo gives true and the second false.
        if (queue.empty())
            return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

} // namespace vireloom::test
