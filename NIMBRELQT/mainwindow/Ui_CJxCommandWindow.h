/*
 * Creates the two text widgets of a command window and sets how they behave. setupUi makes both as
 * children of the given window, which owns them, and fills the two pointers; until it has run they
 * are null. retranslateUi sets only the title and can be called again when the language changes.
 */
#pragma once
// The form of the command window: the input line and the history pane with
// their fixed properties. The command window places them itself
// (ArrangeCommandWindows), so the form has no layout.
#include "CJxCommandLine.h"
#include "CJxOutputWindow.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

class Ui_CJxCommandWindow {
public:
  CJxCommandLine* input = nullptr;
  CJxOutputWindow* output = nullptr;

  void setupUi(QWidget* window)
  {
    if (window->objectName().isEmpty())
      window->setObjectName(QStringLiteral("CJxCommandWindow"));
    window->resize(607, 335);
    window->setMinimumSize(320, 70);

    input = new CJxCommandLine(window);
    input->setObjectName(QStringLiteral("input"));
    // The input line leaves the context menu to its parent, while the history pane below handles
    // its own.
    input->setContextMenuPolicy(Qt::NoContextMenu);
    input->setAcceptDrops(false);
    input->setFrameShape(QFrame::NoFrame);
    input->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    input->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    input->setUndoRedoEnabled(false);
    input->setAcceptRichText(false);

    output = new CJxOutputWindow(window);
    output->setObjectName(QStringLiteral("output"));
    output->setFocusPolicy(Qt::ClickFocus);
    output->setContextMenuPolicy(Qt::DefaultContextMenu);
    output->setAcceptDrops(false);
    output->setUndoRedoEnabled(false);
    output->setLineWrapMode(QTextEdit::NoWrap);
    output->setReadOnly(false);
    output->setAcceptRichText(false);
    output->setTextInteractionFlags(Qt::TextEditorInteraction);

    retranslateUi(window);
    // Finds the children by object name, so both names must be set before this call.
    QMetaObject::connectSlotsByName(window);
  }

  void retranslateUi(QWidget* window)
  {
    window->setWindowTitle(QCoreApplication::translate("CJxCommandWindow", "Command Window"));
  }
};
