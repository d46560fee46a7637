// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "myqquickview.h"
#include "userdialogs.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers the view's dialogs from a script and records what was asked. The answer comes through the
// callback before the call returns, or, with answerLater, from the event loop as a real dialog's does.
class ScriptedDialogs : public UserDialogs {
public:
    struct FileRequest {
        QString kind; // "open" or "save"
        QString caption;
        QString directory;
        QString filter;
        QString suggestedName; // save only
    };
    struct Warning {
        QString title;
        QString text;
    };

    QStringList answers; // taken in order; an empty answer or none left means cancelled
    bool answerLater = false;
    int answered = 0; // answers delivered through the callback
    QList<FileRequest> requests;
    QList<Warning> warnings;

    void openFileName(QWidget *, const QString &caption, const QString &directory, const QString &filter,
        FileChosen chosen) override
    {
        answer({ QStringLiteral("open"), caption, directory, filter, QString() }, std::move(chosen));
    }
    void saveFileName(QWidget *, const QString &caption, const QString &directory,
        const QString &suggestedName, const QString &filter, FileChosen chosen) override
    {
        answer({ QStringLiteral("save"), caption, directory, filter, suggestedName }, std::move(chosen));
    }
    void warning(QWidget *, const QString &title, const QString &text) override
    {
        warnings.append({ title, text });
    }

private:
    void answer(const FileRequest &request, FileChosen chosen)
    {
        requests.append(request);
        const QString path = answers.isEmpty() ? QString() : answers.takeFirst();
        const auto deliver = [this, chosen, path] {
            chosen(path);
            ++answered;
        };
        if (answerLater)
            QTimer::singleShot(0, &m_context, deliver);
        else
            deliver();
    }

    QObject m_context; // a later answer is dropped with the dialogs
};

// A view on the current modules/ tree whose dialogs the test answers.
struct ScriptedView {
    ScriptedView()
        : dialogs(new ScriptedDialogs)
    {
        view.setDialogs(dialogs);
    }
    myQQuickView view;
    ScriptedDialogs *dialogs; // owned by the view
};
