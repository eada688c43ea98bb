/*
 * Takes the scale from the component itself if it is a SylvorEditor, else from its nearest
 * SylvorEditor ancestor, else 1.
 */
#include "ui/shell/EditorScale.h"

#include "ui/shell/SylvorEditor.h"

namespace ui
{
float editorScaleOf (const juce::Component* component)
{
    auto* editor = dynamic_cast<const SylvorEditor*> (component);
    if (editor == nullptr && component != nullptr)
        editor = component->findParentComponentOfClass<SylvorEditor>();
    return editor != nullptr ? editor->getScale() : 1.0f;
}
} // namespace ui
