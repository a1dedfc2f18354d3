/*
 * Plays the story from its tables and checks those tables. A press on a route raises the walk
 * counter and runs the journey rows of that step; a hand-over row resets the counter and runs a
 * whole chapter, whose steps go to the stage in order. The two check functions collect faults as
 * texts instead of stopping at the first, and the runner itself does not call them.
 */
#include "game/story.h"

#include <stdexcept>

#include "game/story_tables.h"

namespace story {

namespace {

// Counts from 1 for the reader: index 0 is "step 1".
std::string stepName(std::size_t index) {
    return "step " + std::to_string(index + 1);
}

bool needsText(StepKind kind) {
    return kind == StepKind::Picture || kind == StepKind::Line || kind == StepKind::Box ||
           kind == StepKind::Caption;
}

}  // namespace

Tables programTables() {
    return {chapterTable, journeyTable};
}

void StoryRunner::runChapter(ChapterId chapter) {
    // Route 0 tells runStep that the step comes from a chapter and has no route button of its own.
    for (const Step& step : tables_.chapter(chapter)) runStep(step, 0);
}

void StoryRunner::press(int route) {
    // One counter serves all routes, so presses on different routes add up until a hand-over.
    ++walk_step_;
    // The event is looked up once, with the step this press made; a hand-over resets the
    // counter but leaves the rest of its own event to run.
    const std::int32_t step = walk_step_;
    // The search goes on after a match, so rows that share a step all run, in table order. With
    // rows at steps 1, 3 and 3, the second press only counts and the third runs two rows.
    for (const JourneyEvent& row : tables_.journey(route)) {
        if (row.walk_step == step) runStep(row.action, route);
    }
}

void StoryRunner::runStep(const Step& step, int own_route) {
    switch (step.kind) {
        case StepKind::Picture:
            stage_.ShowPicture(step.text);
            return;
        case StepKind::Line:
            stage_.ShowLine(step.text);
            stage_.WaitForClick();
            return;
        case StepKind::Box:
            stage_.showStoryBox(step.text);
            return;
        case StepKind::Reveal:
            stage_.setRouteVisible(step.route, true);
            return;
        case StepKind::Close:
            stage_.closeMainWindow();
            return;
        case StepKind::Caption:
        case StepKind::HandOver:
            // Both kinds act on the pressed route's button, which a chapter does not have.
            if (own_route == 0) throw std::logic_error("a chapter step that belongs to journeys");
            if (step.kind == StepKind::Caption) {
                stage_.setRouteCaption(own_route, step.text);
            } else {
                // Reset before the chapter runs, so that the next press counts as step 1.
                walk_step_ = 0;
                // The button is hidden before the chapter, because the chapter's last step may
                // reveal a route, even this one; hiding it afterwards would undo that.
                stage_.setRouteVisible(own_route, false);
                runChapter(step.next);
            }
            return;
    }
}

std::vector<std::string> chapterFaults(std::span<const Step> chapter) {
    std::vector<std::string> faults;
    // Returns at once, since the check of the last step below needs at least one element.
    if (chapter.empty()) return {"the chapter has no steps"};
    for (std::size_t i = 0; i < chapter.size(); ++i) {
        const Step& step = chapter[i];
        const bool last = i + 1 == chapter.size();
        if (needsText(step.kind) && step.text.empty())
            faults.push_back(stepName(i) + " has no text");
        switch (step.kind) {
            case StepKind::Picture:
                // Testing last first keeps the look at the next step inside the span.
                if (last || chapter[i + 1].kind != StepKind::Line)
                    faults.push_back(stepName(i) + ": a picture must stand directly before a line");
                break;
            case StepKind::Reveal:
                if (step.route < 1 || step.route > kRouteCount)
                    faults.push_back(stepName(i) + ": no route button " +
                                     std::to_string(step.route));
                // A reveal must also be the last step, as a close must. One with a bad route in
                // mid-chapter therefore gives two faults.
                [[fallthrough]];
            case StepKind::Close:
                if (!last) faults.push_back(stepName(i) + ": only the last step reveals or closes");
                break;
            case StepKind::Caption:
            case StepKind::HandOver:
                faults.push_back(stepName(i) + ": captions and hand-overs belong to journeys");
                break;
            case StepKind::Line:
            case StepKind::Box:
                break;
        }
    }
    // Together with the rule that only the last step reveals or closes, this leaves a faultless
    // chapter exactly one such step, at its end.
    const StepKind end = chapter.back().kind;
    if (end != StepKind::Reveal && end != StepKind::Close)
        faults.push_back("the chapter must end by revealing a route button or closing the window");
    return faults;
}

std::vector<std::string> journeyFaults(std::span<const JourneyEvent> journey) {
    std::vector<std::string> faults;
    if (journey.empty()) return {"the journey has no events"};
    // Starting at 1 makes the first row's step 1 or more. Equal steps pass, so 2, 2, 5 is in order
    // while 3, 2 is a fault.
    std::int32_t previous_step = 1;
    for (std::size_t i = 0; i < journey.size(); ++i) {
        const JourneyEvent& row = journey[i];
        const bool last = i + 1 == journey.size();
        if (row.walk_step < previous_step)
            faults.push_back(stepName(i) + ": walk steps must be 1 or more and in rising order");
        // Taken over even from a faulty row, so each row is measured against its neighbour: 5, 2,
        // 3 gives one fault, not two.
        previous_step = row.walk_step;
        if (needsText(row.action.kind) && row.action.text.empty())
            faults.push_back(stepName(i) + " has no text");
        switch (row.action.kind) {
            case StepKind::Box:
            case StepKind::Picture:
            case StepKind::Caption:
                break;
            case StepKind::HandOver:
                if (!last) faults.push_back(stepName(i) + ": the hand-over must be the last row");
                break;
            case StepKind::Line:
            case StepKind::Reveal:
            case StepKind::Close:
                faults.push_back(stepName(i) + ": lines, reveals and closes belong to chapters");
                break;
        }
    }
    // With the last-row rule above, a faultless journey has exactly one hand-over.
    if (journey.back().action.kind != StepKind::HandOver)
        faults.push_back("the journey must end with a hand-over");
    return faults;
}

}  // namespace story
