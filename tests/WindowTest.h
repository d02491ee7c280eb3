// SPDX-License-Identifier: MIT
// A test of the quiz window as a learner finds it: shown afresh before each test function and
// closed after it. A test that needs more before each function has its own init(), which
// calls this one first.
#pragma once

#include "WindowTestHelpers.h"

#include <QObject>
#include <memory>

namespace windowtest {

class WindowTest : public QObject {
    Q_OBJECT

protected slots:
    void init() {
        m_window = ShowWindow();
        QVERIFY(m_window != nullptr);
    }
    void cleanup() { m_window.reset(); }

protected:
    std::unique_ptr<window::Trevika> m_window;
};

} // namespace windowtest
