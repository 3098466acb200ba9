#pragma once
// The program's answers to a template's name questions, from tables per controller entry.

#include <QMap>
#include <QStringList>
#include <QWidget>

#include "vireloomcodewizardtemplate.h"

namespace vireloom::test {

class FakeNames : public CodeWizardServices {
public:
    QWidget* window = nullptr; ///< none: the pages have nobody to ask
    QStringList controllers;
    QMap<QString, QStringList> inputs;
    QMap<QString, QStringList> outputs;
    int controllerQuestions = 0;

    QWidget* mainWindow() override { return window; }
    void controllerNames(QStringList* names) override
    {
        ++controllerQuestions;
        *names = controllers;
    }
    void inputNames(const QString* entry, QStringList* names) override { *names = inputs.value(*entry); }
    void outputNames(const QString* entry, QStringList* names) override { *names = outputs.value(*entry); }
};

} // namespace vireloom::test
