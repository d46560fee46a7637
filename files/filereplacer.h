// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Replaces a file whole or not at all: the new content goes to a temporary file beside the target
// ("<name>.XXXXXX"), every write, the sync to disk and the close are checked, and only then is it
// renamed over the target; on any failure the temporary file is removed and the target stays as it
// was. A target that exists as anything but a regular file (a device node, a pipe, a directory),
// once links are resolved, is refused: the rename would put a plain file in its place. A link to a
// regular file is kept: its target is what gets replaced.
class FileReplacer {
public:
    struct Result {
        bool ok = false;
        QString error; // why nothing was written; empty when ok
        explicit operator bool() const { return ok; }
    };

    // What became of a copy: done; refused before anything was written (the source is missing,
    // not a regular file, too large, or not what the target must hold); or failed while writing.
    struct Copy {
        enum class Kind { Done, Refused, Failed };
        Kind kind = Kind::Failed;
        QString reason; // empty when done
        bool ok() const { return kind == Kind::Done; }
        explicit operator bool() const { return ok(); }
        // The outcome in one word for the UI: `done`, "refused" or "failed".
        QString word(const char *done) const
        {
            return ok()                 ? QLatin1String(done)
                : kind == Kind::Refused ? QStringLiteral("refused")
                                        : QStringLiteral("failed");
        }
    };
    // Why content may not go to the target; empty when it may.
    using Check = std::function<QString(const QByteArray &content)>;

    // A new file is readable by its owner only; an existing one keeps its mode unless OwnerOnly.
    enum class Mode { KeepExisting, OwnerOnly };

    // insideDirectory, when given: the target's resolved path must stay directly inside it.
    static Result replace(const QString &target, const QByteArray &content,
        const QString &insideDirectory = {}, Mode mode = Mode::KeepExisting);
    // The source is read whole first (a regular file of at most maxSourceBytes).
    static Result replaceWithCopy(const QString &source, qint64 maxSourceBytes, const QString &target,
        const QString &insideDirectory = {});
    // The same, with the source's bytes checked before anything is written.
    static Copy copy(const QString &source, qint64 maxSourceBytes, const QString &target,
        const QString &insideDirectory = {}, const Check &check = {});
    // A copy of one of the program's own files (an export): one it cannot read is a failure.
    static Copy copyOwn(const QString &source, qint64 maxSourceBytes, const QString &target);

    // Whether `name` is one of the temporary files replace() makes for `target`'s file name.
    static bool isTemporaryOf(const QString &name, const QString &targetName);
    // Six ASCII letters or digits, as mkstemp fills in a temporary name.
    static bool isTemporaryFill(QStringView six);
};
