// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "myqquickview.h"
#include "userdialogs.h"

#include <QList>
#include <QStringList>

// Answers the view's dialogs from a script and records what was asked.
class ScriptedDialogs : public UserDialogs {
public:
    struct FileRequest {
        QString kind; // "open" or "save"
        QString caption;
        QString directory;
        QString filter;
    };
    struct Warning {
        QString title;
        QString text;
    };

    QStringList answers; // taken in order; an empty answer or none left means cancelled
    QList<FileRequest> requests;
    QList<Warning> warnings;

    QString openFileName(
        QWidget *, const QString &caption, const QString &directory, const QString &filter) override
    {
        return answer({ QStringLiteral("open"), caption, directory, filter });
    }
    QString saveFileName(
        QWidget *, const QString &caption, const QString &directory, const QString &filter) override
    {
        return answer({ QStringLiteral("save"), caption, directory, filter });
    }
    void warning(QWidget *, const QString &title, const QString &text) override
    {
        warnings.append({ title, text });
    }

private:
    QString answer(const FileRequest &request)
    {
        requests.append(request);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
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
