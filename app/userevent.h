// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>

// A custom event carrying an integer code; code 2177 is the start event.
class UserEvent : public QEvent {
public:
    static constexpr int StartCode = 2177;

    explicit UserEvent(int code)
        : QEvent(QEvent::User)
        , m_code(code)
    {
    }
    int code() const { return m_code; }

private:
    int m_code;
};
