/*
 * Switches a star slot between its filled and stroked objects, tolerating either reference being
 * unset.
 */
#include "game/screens/StarElement.h"

#include "platform/core/Object.h"

bool StarElement::IsFilled() const {
    return starFilled && starFilled->ActiveSelf();
}

void StarElement::Show(bool filled) {
    if (starFilled) {
        starFilled->SetActive(filled);
    }
    if (starStroked) {
        starStroked->SetActive(!filled);
    }
}
