#pragma once

#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace zelta {

// Watches every modal window a widget test opens. Each one goes to the next action the test queued
// with whenModalShown and is run from inside the window's event loop. A modal window no test
// queued an action for fails the running test, naming the window, and is closed, so the test goes
// on instead of blocking in exec() until the CTest time-out; so does an action that throws (a control
// it looked for is missing), instead of ending the test program. A queued action that no window took
// fails the test at its end. So does a message of a scripted prompter, or a dialog of a scripted
// dialog runner, that the test gave no answer for. QtEnvironment installs one guard for the whole
// test program.
class ModalGuard : public QObject, public testing::EmptyTestEventListener
{
public:
    using Action = std::function<void(QWidget*)>;

    static ModalGuard* current() { return s_current; }

    ModalGuard()
    {
        s_current = this;
        ScriptedPrompter::onUnscripted = [](const ScriptedPrompter::Shown& message) {
            ADD_FAILURE() << "a message the test did not script: \"" << message.text << "\"";
        };
        ScriptedDialogRunner::onUnscripted = [](const char* dialog) {
            ADD_FAILURE() << dialog << " opened without a scripted step";
        };
    }
    ~ModalGuard() override
    {
        ScriptedPrompter::onUnscripted = nullptr;
        ScriptedDialogRunner::onUnscripted = nullptr;
        s_current = nullptr;
    }

    // A window action leaves open fails the test after leftOpenMs and is closed.
    void expect(Action action, int leftOpenMs) { m_expected.push_back({std::move(action), leftOpenMs}); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType()) {
            return false;
        }
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->isModal()) {
            return false;
        }
        const QPointer<QWidget> shown(window);
        if (m_expected.empty()) {
            ADD_FAILURE() << "a modal window opened that the test did not script: \""
                          << window->windowTitle().toStdString() << "\" ("
                          << window->metaObject()->className() << ")";
            QTimer::singleShot(0, window, [shown] { close(shown); });
            return false;
        }
        Expected next = std::move(m_expected.front());
        m_expected.pop_front();
        QTimer::singleShot(0, window, [this, shown, next] {
            run(next.action, shown);
            QTimer::singleShot(next.leftOpenMs, this, [shown] {
                if (shown && shown->isVisible()) {
                    ADD_FAILURE() << "the modal window \"" << shown->windowTitle().toStdString()
                                  << "\" was left open";
                    close(shown);
                }
            });
        });
        return false;
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        if (!m_expected.empty()) {
            ADD_FAILURE() << m_expected.size() << " scripted modal window(s) never opened";
            m_expected.clear();
        }
    }

private:
    struct Expected
    {
        Action action;
        int leftOpenMs;
    };

    // An exception must not leave the action: thrown through the window's event loop it would end
    // the whole test program. It fails the running test instead, and the window is closed.
    static void run(const Action& action, const QPointer<QWidget>& window)
    {
        const std::string title = window ? window->windowTitle().toStdString() : std::string();
        try {
            action(window);
            return;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the action on \"" << title << "\" threw: " << error.what();
        } catch (...) {
            ADD_FAILURE() << "the action on \"" << title << "\" threw";
        }
        close(window);
    }

    static void close(const QPointer<QWidget>& window)
    {
        if (!window) {
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(window.data())) {
            dialog->reject();
        } else {
            window->close();
        }
    }

    static inline ModalGuard* s_current = nullptr;
    std::deque<Expected> m_expected;
};

} // namespace zelta
