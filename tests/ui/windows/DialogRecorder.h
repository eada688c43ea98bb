#pragma once

#include "ui/windows/Dialogs.h"
#include "ui/windows/WindowScale.h"

#include <memory>
#include <vector>

namespace uitest
{
// Takes the place of the framework's windows while it lives: warnings, questions and choosers are
// recorded with the scale they would show at, a window that would open is kept until the test
// answers it.
struct DialogRecorder
{
    struct Warning
    {
        juce::String title, message;
        float scale = 0.0f;
    };
    struct Question
    {
        juce::String title, message, yes, no;
        std::function<void (bool)> answer;
        float scale = 0.0f;
    };
    struct Chooser
    {
        ui::ChooserRequest request;
        std::function<void (const juce::File&)> chosen;
        float scale = 0.0f;
    };

    DialogRecorder() : previous (ui::dialogs())
    {
        auto& d = ui::dialogs();
        d.warn = [this] (juce::Component& near, const juce::String& title, const juce::String& message)
        { warnings.push_back ({ title, message, ui::windowScaleFor (near) }); };
        d.ask = [this] (juce::Component& near, const juce::String& title, const juce::String& message, const juce::String& yes,
                        const juce::String& no, std::function<void (bool)> answer)
        { questions.push_back ({ title, message, yes, no, std::move (answer), ui::windowScaleFor (near) }); };
        d.open = [this] (std::unique_ptr<juce::AlertWindow> shown, std::function<void (int, juce::AlertWindow&)> then)
        {
            window = std::move (shown);
            finished = std::move (then);
        };
        d.choose = [this] (juce::Component& near, const ui::ChooserRequest& request, std::function<void (const juce::File&)> chosen)
        {
            choosers.push_back ({ request, std::move (chosen), ui::windowScaleFor (near) });
            return std::unique_ptr<juce::Component>();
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

    // Answers the oldest open chooser with a file (no file: cancelled).
    void choose (const juce::File& file)
    {
        auto chooser = std::move (choosers.front());
        choosers.erase (choosers.begin());
        chooser.chosen (file);
    }

    ui::Dialogs previous;
    std::vector<Warning> warnings;
    std::vector<Question> questions;
    std::vector<Chooser> choosers;
    std::unique_ptr<juce::AlertWindow> window;
    std::function<void (int, juce::AlertWindow&)> finished;
};
} // namespace uitest
