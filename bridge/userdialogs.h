// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file dialogs and warning boxes the settings and macro operations show. The program uses the
// platform's standard dialogs; tests answer them with a scripted double. Every call returns at once
// and answers later from the event loop, so no other handler runs inside the one that asked.
class UserDialogs {
public:
    // Called with the chosen path, or an empty text when the user cancelled. Never called once the
    // dialogs are destroyed.
    using FileChosen = std::function<void(const QString &path)>;

    virtual ~UserDialogs() = default;

    virtual void openFileName(QWidget *parent, const QString &caption, const QString &directory,
        const QString &filter, FileChosen chosen)
        = 0;
    // suggestedName is the file name offered in the name field; a name typed without the filter's
    // extension gets it.
    virtual void saveFileName(QWidget *parent, const QString &caption, const QString &directory,
        const QString &suggestedName, const QString &filter, FileChosen chosen)
        = 0;
    // A warning with one OK button, shown without waiting for the user to close it.
    virtual void warning(QWidget *parent, const QString &title, const QString &text) = 0;
};
