#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace vireloom {

class GraphSetupOwner;
class Moorwarden;
class NameService;

/// "Vireloom New Graph": names a new graph, picks its controller and moves the logged variables
/// to draw from one sorted list to the other. The controllers and their names come from the main
/// window's name answers; a controller with too few records has its log information read again by
/// the history window that runs the dialog.
class DlgSelectGraphVars : public QDialog {
    Q_OBJECT
public:
    DlgSelectGraphVars(NameService& names, const Moorwarden& manager, GraphSetupOwner& owner,
                       QWidget* parent = nullptr);

    void SetGraphName(const QString& name) { m_graphName = name; }
    /// \brief The graphed variables taken at OK, in list order; their number.
    int GetGraphedVariables(QStringList& variables) const;
    const QString& GraphName() const { return m_graphName; }
    /// The controller box's text at OK; typed text is taken as it stands.
    const QString& ControllerEntry() const { return m_controllerEntry; }

    /// \brief Fills the dialog: false (the dialog ended with Cancel) when there is nothing to graph.
    bool OnInitDialog();
    int exec() override;
    void accept() override;

private:
    void BuildControls();
    QWidget* BuildLists();
    /// \brief false when the dialog ended: a single controller without enough records.
    bool OnControllerChange();
    void FillVariables();
    int RecordCount(int controllerIndex) const;

    NameService& m_names;
    const Moorwarden& m_manager;
    GraphSetupOwner& m_owner;
    QString m_graphName;
    QString m_controllerEntry;
    QStringList m_controllerNames;
    int m_selectedController = 0;
    QStringList m_graphedVariables;

    QLineEdit* m_nameBox = nullptr;
    QListWidget* m_logged = nullptr;
    QListWidget* m_graphed = nullptr;
    QComboBox* m_controllers = nullptr;
};

} // namespace vireloom
