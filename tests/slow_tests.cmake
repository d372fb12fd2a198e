# CTest reads this after the test programs' lists of their cases. It names the cases that take
# seconds rather than milliseconds, with about the seconds they take under the sanitizers on two
# cores (COST), so that CTest starts them first and the quick ones fill the other cores beside them.
# A name that no longer exists is ignored; a new slow case belongs here.
foreach(slow
    "StoreCrash.EveryKillLeavesTheLastCompletedSaveOrTheOneInFlight 4"
    "TextFit.EveryLabelOfEverySceneFitsItsBoxAtEveryWindowSize 3"
    "ServicesCrash.EveryKillKeepsWhatReturnedAndLeavesEveryFileReadable 2"
    "LeaderboardSessions.NoFlipOrCutIsSilent 2"
    "RealContent.EverySceneFileIsInTheBuildOrderAndLoads 2"
    "SpriteLibrary.EverySpriteIsDrawnWithShapeColourAndADarkEdge 2"
    "OutboxSessions.NoFlipOrCutIsSilent 2"
    "LookArt.EveryLookSpriteExistsAndIsAFinishedDrawing 1"
    "ButtonClicks.EveryButtonOfTheRealScenesClicksFirst 1")
  string(REPLACE " " ";" slow "${slow}")
  list(GET slow 0 name)
  list(GET slow 1 seconds)
  set_tests_properties(${name} PROPERTIES COST ${seconds})
endforeach()
