/*
 * Takes the place of the user in plug-in tests: each warning and question is added to one list in
 * the order it came, and questions take their answers from a queue filled beforehand. Answers have
 * to be queued before the code under test asks.
 */
#pragma once
// The prompts of the plug-ins, recorded instead of shown; questions get the answers queued here.

#include "userprompts.h"

#include <deque>
#include <string>
#include <vector>

namespace vireloom {

class RecordingPrompts final : public UserPrompts {
public:
    struct Prompt {
        std::string text;
        std::string caption;
        bool question;
    };

    void warn(std::string_view text, std::string_view caption) override
    {
        m_prompts.push_back({std::string(text), std::string(caption), false});
    }
    bool askYesNo(std::string_view text, std::string_view caption) override
    {
        m_prompts.push_back({std::string(text), std::string(caption), true});
        // With no answer queued, the question counts as answered No.
        if (m_answers.empty())
            return false;
        const bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    void answerNext(bool yes) { m_answers.push_back(yes); }
    const std::vector<Prompt>& prompts() const { return m_prompts; }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> texts;
        for (const Prompt& prompt : m_prompts)
            texts.push_back(prompt.text);
        return texts;
    }
    // Only the recorded prompts go; answers still queued stay for the next questions.
    void clear() { m_prompts.clear(); }

private:
    std::vector<Prompt> m_prompts;
    std::deque<bool> m_answers;
};

}  // namespace vireloom
