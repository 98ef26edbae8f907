/*
 * Keeps the latest segment name as the prize: each trigger overwrites it, and NoteSegmentUnder
 * replaces it with the first overlapping segment.
 */
#include "economy/SpinnerPointer.h"

#include "engine/Collider2D.h"

void SpinnerPointer::OnTriggerEnter2D(engine::Collider2D& other) {
    Note(other.gameObject().name());
}

void SpinnerPointer::NoteSegmentUnder() {
    auto* own = GetComponent<engine::Collider2D>();
    if (!own || !wheel) return;
    // If no segment overlaps, the name noted earlier stands.
    for (engine::Collider2D* segment : wheel->GetComponentsInChildren<engine::Collider2D>()) {
        if (own->Overlaps(*segment)) {
            Note(segment->gameObject().name());
            return;
        }
    }
}

void SpinnerPointer::Note(const std::string& segmentName) {
    selectedReward = segmentName;
    if (rewardText) rewardText->text = "You won " + segmentName;
}
