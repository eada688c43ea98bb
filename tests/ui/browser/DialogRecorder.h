#pragma once

#include "ui/browser/Dialogs.h"

#include <memory>
#include <vector>

namespace uitest
{
// Takes the place of the framework's boxes while it lives: warnings and questions are recorded,
// a window that would open is kept until the test answers it.
struct DialogRecorder
{
    struct Warning
    {
        juce::String title, message;
    };
    struct Question
    {
        juce::String title, message, yes, no;
        std::function<void (bool)> answer;
    };

    DialogRecorder() : previous (ui::dialogs())
    {
        auto& d = ui::dialogs();
        d.warn = [this] (const juce::String& title, const juce::String& message) { warnings.push_back ({ title, message }); };
        d.ask = [this] (const juce::String& title, const juce::String& message, const juce::String& yes, const juce::String& no,
                        std::function<void (bool)> answer) { questions.push_back ({ title, message, yes, no, std::move (answer) }); };
        d.open = [this] (std::unique_ptr<juce::AlertWindow> shown, std::function<void (int, juce::AlertWindow&)> then)
        {
            window = std::move (shown);
            finished = std::move (then);
        };
    }

    ~DialogRecorder() { ui::dialogs() = previous; }

    // Dismisses the open window with a result, as its buttons do; the window goes afterwards.
    void finish (int result)
    {
        auto then = std::move (finished);
        finished = nullptr;
        if (then && window != nullptr)
            then (result, *window);
        window.reset();
    }

    // Answers the oldest open question.
    void answer (bool yes)
    {
        auto question = std::move (questions.front());
        questions.erase (questions.begin());
        question.answer (yes);
    }

    ui::Dialogs previous;
    std::vector<Warning> warnings;
    std::vector<Question> questions;
    std::unique_ptr<juce::AlertWindow> window;
    std::function<void (int, juce::AlertWindow&)> finished;
};
} // namespace uitest
