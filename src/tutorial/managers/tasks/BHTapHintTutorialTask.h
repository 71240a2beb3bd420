#pragma once
// Remarks on tapping room items and using client-screen items: a few texts each, one picked at random every time,
// so that the same tap usually says something new. They never run out.
#include "tutorial/tasks/BHSingleBubbleTask.h"

using BHBongTapTutorialTask = BHRandomBubble<BHTutorialTaskType::BongTap, BHTutorialText::BongTap1,
                                             BHTutorialText::BongTap2, BHTutorialText::BongTap3>;
using BHVapeTapTutorialTask = BHRandomBubble<BHTutorialTaskType::VapeTap, BHTutorialText::VapeTap1,
                                             BHTutorialText::VapeTap2, BHTutorialText::VapeTap3>;
using BHAlienVapeTapTutorialTask = BHRandomBubble<BHTutorialTaskType::AlienVapeTap, BHTutorialText::AlienVapeTap1,
                                                  BHTutorialText::AlienVapeTap2, BHTutorialText::AlienVapeTap3>;
using BHDabRigTapTutorialTask = BHRandomBubble<BHTutorialTaskType::DabRigTap, BHTutorialText::DabRigTap1,
                                               BHTutorialText::DabRigTap2, BHTutorialText::DabRigTap3>;
using BHJukeboxTapTutorialTask = BHRandomBubble<BHTutorialTaskType::JukeboxTap, BHTutorialText::JukeboxTap1,
                                                BHTutorialText::JukeboxTap2, BHTutorialText::JukeboxTap3>;
using BHMedcabinetTapTutorialTask = BHRandomBubble<BHTutorialTaskType::MedcabinetTap, BHTutorialText::MedcabinetTap1,
                                                   BHTutorialText::MedcabinetTap2, BHTutorialText::MedcabinetTap3>;
using BHFourTwentyTutorialTask =
    BHRandomBubble<BHTutorialTaskType::FourTwentyCakeTap, BHTutorialText::FourTwentyCakeTap1,
                   BHTutorialText::FourTwentyCakeTap2, BHTutorialText::FourTwentyCakeTap3>;
using BHBurntAlienWeedTutorialTask = BHRandomBubble<BHTutorialTaskType::BurntAlienWeed, BHTutorialText::BurntAlienWeed1,
                                                    BHTutorialText::BurntAlienWeed2, BHTutorialText::BurntAlienWeed3>;
using BHSpaVoucherTutorialTask =
    BHRandomBubble<BHTutorialTaskType::SpaVoucherUsed, BHTutorialText::SpaVoucherUsed, BHTutorialText::SpaVoucherUsed1,
                   BHTutorialText::SpaVoucherUsed2, BHTutorialText::SpaVoucherUsed3>;
using BHUsePhoneTutorialTask =
    BHRandomBubble<BHTutorialTaskType::UsePhone, BHTutorialText::UsePhone1, BHTutorialText::UsePhone2>;
using BHUseLicenseTutorialTask =
    BHRandomBubble<BHTutorialTaskType::UseLicense, BHTutorialText::UseLicense1, BHTutorialText::UseLicense2>;
using BHUseGunTutorialTask =
    BHRandomBubble<BHTutorialTaskType::UseGun, BHTutorialText::UseGun1, BHTutorialText::UseGun2,
                   BHTutorialText::UseGun3, BHTutorialText::UseGun4, BHTutorialText::UseGun5>;
// Recorded as the gun's remark: the plasma gun is a gun to the tutorial.
using BHUsePlasmaGunTutorialTask = BHRandomBubble<BHTutorialTaskType::UseGun, BHTutorialText::UsePlasmaGun1,
                                                  BHTutorialText::UsePlasmaGun2, BHTutorialText::UsePlasmaGun3>;
using TapToBushTask = BHRandomBubble<BHTutorialTaskType::BushTap, BHTutorialText::BushTap1, BHTutorialText::BushTap2,
                                     BHTutorialText::BushTap3, BHTutorialText::BushTap4>;
using TapToRVTask = BHRandomBubble<BHTutorialTaskType::RVTap, BHTutorialText::RVTap1, BHTutorialText::RVTap2>;
using FixAndroidTask =
    BHRandomBubble<BHTutorialTaskType::AndroidHelp, BHTutorialText::AndroidHelp1, BHTutorialText::AndroidHelp2,
                   BHTutorialText::AndroidHelp3, BHTutorialText::AndroidHelp4>;
using BackyardDoorTapTask = BHRandomBubble<BHTutorialTaskType::BackyardDoorTap, BHTutorialText::BackyardDoorTap1,
                                           BHTutorialText::BackyardDoorTap2>;
