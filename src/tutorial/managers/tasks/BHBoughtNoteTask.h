#pragma once
// One-time comments after a purchase (room customisations, the sprinkler, a lone turntable or speakers) and on
// tapping a few information spots or starting the super power. Their completion keeps them from repeating where the
// rule table asks for it.
#include "tutorial/tasks/BHSingleBubbleTask.h"

using BHFloorBoughtTask = BHSingleBubble<BHTutorialTaskType::FloorBought, BHTutorialText::FloorBought>;
using BHFTSWallBoughtTask = BHSingleBubble<BHTutorialTaskType::FTSWallBought, BHTutorialText::FTSWallBought>;
using BHRastaWallBoughtTask = BHSingleBubble<BHTutorialTaskType::RastaWallBought, BHTutorialText::RastaWallBought>;
using BHHighTechWallBoughtTask =
    BHSingleBubble<BHTutorialTaskType::HighTechWallBought, BHTutorialText::HighTechWallBought>;
using BHSofaBoughtTask = BHSingleBubble<BHTutorialTaskType::SofaBought, BHTutorialText::SofaBought>;
using BHCouchBoughtTask = BHSingleBubble<BHTutorialTaskType::CouchBought, BHTutorialText::CouchBought>;
using BHLeatherCouchBoughtTask =
    BHSingleBubble<BHTutorialTaskType::LeatherCouchBought, BHTutorialText::LeatherCouchBought>;
using BHGraffitiBoughtTask = BHSingleBubble<BHTutorialTaskType::GraffitiBought, BHTutorialText::GraffitiBought>;
using BHEgyptianCyberpunkInteriorBoughtTask = BHSingleBubble<BHTutorialTaskType::EgyptianCyberpunkInteriorBought,
                                                             BHTutorialText::EgyptianCyberpunkInteriorBought>;
using BHHexagonBartopBoughtTask =
    BHSingleBubble<BHTutorialTaskType::HexagonBartopBought, BHTutorialText::HexagonBartopBought>;
using BHDopeScienceInteriorBoughtTask =
    BHSingleBubble<BHTutorialTaskType::DopeScienceInteriorBought, BHTutorialText::DopeScienceInteriorBought>;
using SprinkerBoughtTask = BHSingleBubble<BHTutorialTaskType::SprinklerBought, BHTutorialText::SprinklerBought>;
using BHTurntableBoughtTask = BHSingleBubble<BHTutorialTaskType::TurntableBought, BHTutorialText::GotTurntable>;
using BHSpeakersBoughtTask = BHSingleBubble<BHTutorialTaskType::SpeakersBought, BHTutorialText::GotSpeakers>;
using BHBlackboardInfoTutorialTask = BHSingleBubble<BHTutorialTaskType::RefreshInfo, BHTutorialText::RefreshInfo>;
using BHRemoveBoxesTutorialTask = BHSingleBubble<BHTutorialTaskType::RemoveBoxes, BHTutorialText::RemoveBoxes>;
using BHSpaceshipInBarTapTask =
    BHSingleBubble<BHTutorialTaskType::SpaceshipInBarTap, BHTutorialText::SpaceshipInBarTap>;
using BHSuperpowerStartTutorialTask =
    BHSingleBubble<BHTutorialTaskType::SuperpowerStarted, BHTutorialText::SuperpowerStarted>;
