"""The content manifest "Content": the counts that the game and its tests read from
the assets instead of repeating them. MaxLevel is the highest level number with a
layout of its own (Level000 up to it), GoldLevel the gold level of each block of five
(its race runs on Level_Gold), MaxSkinNum the runner models Player0 up, MaxWingNum
the wings Wing1 up."""
import levels
import runners

FILE = "Content.json"


def build():
    return {"MaxLevel": max(levels.LEVELS), "GoldLevel": levels.GOLD_LEVEL,
            "MaxSkinNum": runners.SKIN_COUNT, "MaxWingNum": runners.WING_COUNT}
