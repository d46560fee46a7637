// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The file dialogs and warning boxes the settings and macro operations show. The program uses the
// platform's standard dialogs; tests answer them with a scripted double.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // Both return the chosen path, or an empty text when the user cancelled.
    virtual QString openFileName(
        QWidget *parent, const QString &caption, const QString &directory, const QString &filter)
        = 0;
    virtual QString saveFileName(
        QWidget *parent, const QString &caption, const QString &directory, const QString &filter)
        = 0;
    // A modal warning with one OK button; returns when the user has closed it.
    virtual void warning(QWidget *parent, const QString &title, const QString &text) = 0;
};
