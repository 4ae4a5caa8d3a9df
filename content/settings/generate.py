#!/usr/bin/env python3
"""Writes the settings sources (the *.json beside this script) from the tables below.

The JSON files are the sources the content build enciphers; this script keeps the large ones
(levels, insects, grades, patterns, map, achievements) consistent with each other. Run it after a
change here and commit the JSON it writes:  python3 content/settings/generate.py
Given a folder it writes there instead (the build's check compares that with the committed JSON).
The level tables are tuned with the balance tool (docs/balance.md).
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------------------------------------
# Insects: usual kinds, the wasp and the bonus insects with the buffs they carry.

USUAL = [
    # name, subtype, speed, size, radius, calories factor, score factor, patterns
    ("Fly", 1, 0.55, 0.30, 5.0, 1.0, 1.0, {"Meadow": 0.6, "Zigzag": 0.4}),
    ("Fly", 2, 0.75, 0.26, 4.5, 0.8, 1.3, {"Zigzag": 0.7, "Swarm": 0.3}),
    ("Mosquito", 1, 0.85, 0.26, 4.0, 0.7, 1.4, {"Swarm": 0.6, "Zigzag": 0.4}),
    ("Butterfly", 1, 0.45, 0.36, 6.0, 1.4, 0.9, {"Meadow": 0.7, "HighRoad": 0.3}),
    ("Butterfly", 2, 0.55, 0.32, 5.5, 1.2, 1.1, {"HighRoad": 0.6, "Meadow": 0.4}),
]

BONUSES = [
    # name, speed, size, radius, sounds, buffs, patterns
    ("Bee", 0.6, 0.3, 5.0, {"Die": "bee_die.wav", "Arrival": "bee_arrive.wav"},
     [("UpGameCurrency", {"UpGameCurrencySize": 5})], {"Meadow": 0.5, "Zigzag": 0.5}),
    ("Ladybug", 0.5, 0.3, 5.0, {"Die": "bonus_die.wav", "Arrival": "bonus_arrive.wav"},
     [("UpInsectsCalories", {"UpInsectsCaloriesFactor": 1.5})], {"Meadow": 1.0}),
    ("Firefly", 0.6, 0.3, 5.0, {"Die": "bonus_die.wav", "Arrival": "firefly_arrive.wav"},
     [("EatInsects", {})], {"HighRoad": 0.6, "Meadow": 0.4}),
    ("Dragonfly", 0.8, 0.34, 5.5, {"Die": "bonus_die.wav", "Arrival": "bonus_arrive.wav",
                                    "FinishSlowMotion": "slow_motion_end.wav"},
     [("SlowMotion", {"SlowSpeed": 0.4, "SlowTime": 8, "SlowBeginTime": 1, "SlowEndTime": 1.5})],
     {"HighRoad": 0.5, "Zigzag": 0.5}),
    ("Beetle", 0.45, 0.34, 5.5, {"Die": "bonus_die.wav", "Arrival": "bonus_arrive.wav"},
     [("DisableWaspsDamage", {"SafeWaspCalories": 12})], {"Meadow": 1.0}),
    ("Colibri", 0.9, 0.32, 5.5, {"Die": "bonus_die.wav", "Arrival": "colibri_arrive.wav",
                                 "FastJump": "fast_jump.wav"},
     [("UpPlantSpeed", {"PlantSpeed": 1.8, "NumberAttacks": 3})], {"Zigzag": 0.6, "HighRoad": 0.4}),
    ("Moth", 0.5, 0.32, 5.5, {"Die": "bonus_die.wav", "Arrival": "bonus_arrive.wav"},
     [("InsectsToPattern", {"PatternName": "LampCircle", "PatternWorkTime": 8})], {"Meadow": 1.0}),
    ("Icefly", 0.6, 0.3, 5.0, {"Die": "bonus_die.wav", "Arrival": "icefly_arrive.wav"},
     [("FreezeSatietyScale", {"FreezeSatietyTime": 6})], {"Zigzag": 0.5, "Meadow": 0.5}),
    ("Cicada", 0.55, 0.32, 5.5, {"Die": "bonus_die.wav", "Arrival": "bonus_arrive.wav"},
     [("UpInsectsScores", {"UpInsectsScoresFactor": 2}), ("SatietyToScores", {})],
     {"HighRoad": 1.0}),
    ("Mantis", 0.5, 0.36, 6.0, {"Die": "bonus_die.wav", "Arrival": "bonus_arrive.wav",
                                "CannibalActivation": "cannibal_activation.wav",
                                "CannibalFed": "cannibal_fed.wav"},
     [("Cannibal", {"CannibalSpeedUp": 1.6, "CannibalSizeUp": 0.3, "CannibalCaloriesFactor": 0.5,
                    "CannibalScoreFactor": 0.5, "MaxVictims": 4, "CannibalPattern": "Hunt",
                    "CannibalWaitTime": 1.5, "CannibalEndTime": 12, "CannibalNormalFlights": 2})],
     {"Meadow": 1.0}),
    ("Bumblebee", 0.5, 0.34, 5.5, {"Die": "bonus_die.wav", "Arrival": "bumblebee_arrive.wav"},
     [("FrightWasps", {})], {"Meadow": 0.5, "HighRoad": 0.5}),
    ("Cricket", 0.65, 0.3, 5.0, {"Die": "bonus_die.wav", "Arrival": "cricket_arrive.wav"},
     [("RespawnInsects", {"NumberRespawnInsects": 4})], {"Zigzag": 1.0}),
    ("Lovebug", 0.55, 0.3, 5.0, {"Die": "bonus_die.wav", "Arrival": "bonus_arrive.wav",
                                 "CoupleAppeared": "couple_appeared.wav"},
     [("InsectsCouples", {"CouplesSpeed": 0.9, "CouplesMinHigh": 0.3, "CouplesMaxHigh": 0.8,
                          "CouplesVDistance": 2, "CouplesHDistance": 14, "CouplesRespawnDelay": 1.2,
                          "NumberCouples": 3})], {"Meadow": 1.0}),
    ("Grasshopper", 0.7, 0.34, 5.5, {"Die": "bonus_die.wav", "Arrival": "bonus_arrive.wav"},
     [("UpInsectsSize", {"UpInsectsSizeFactor": 1.5})], {"Zigzag": 0.5, "Meadow": 0.5}),
]

# The wasp plays its own sounds when it is frightened, made safe, eaten safe and when it bites.
WASP_SOUNDS = {"Die": "wasp_die.wav", "Arrival": "wasp_arrive.wav", "SmileWasp": "wasp_smile.wav",
               "WaspFright": "wasp_fright.wav", "SafeWaspArrive": "safe_wasp_arrive.wav",
               "SafeWaspDie": "safe_wasp_die.wav"}


def gaf_name(name):
    return name.lower() + ".gaf"


def body(name, size, radius, color):
    return {
        "GAFFile": gaf_name(name),
        "Size": round(size * 0.41, 3),  # pieces are drawn 26 units wide at 7.2 px a unit
        "CollisionCircleCenter": "collision",
        "CollisionCircleRadius": radius,
        "CollisionCircleOffset": [0, 0],
        "CollisionCircleColor": color,
        "Objects": {"Collision": "collision", "Body": "body"},
        "Sequences": {"Fly": "fly"},
    }


def insects():
    result = []
    for name, subtype, speed, size, radius, calories, score, patterns in USUAL:
        record = {"Type": "Usual", "Name": name, "Subtype": subtype, "Speed": speed, "Height": 18,
                  "CaloriesFactor": calories, "ScoreFactor": score,
                  "FreeFlyTime": ["8", "14"], "FreeRespawnDelay": ["0.5", "1.5"],
                  "FlyPatterns": patterns, "DebugColorMask": [120, 200, 90],
                  "Sounds": {"Die": "insect_die.wav", "Arrival": "insect_arrive.wav"},
                  "ArrivalSoundDelay": 0.2}
        record.update(body(name, size, radius, [0, 1, 0, 0.6]))
        result.append(record)
    wasp = {"Type": "Agressive", "Name": "Wasp", "Subtype": 1, "Speed": 0.7, "Height": 14,
            "CaloriesFactor": 1, "ScoreFactor": 1, "FreeFlyTime": ["10", "16"],
            "FreeRespawnDelay": ["1", "2"], "FlyPatterns": {"Patrol": 0.6, "Zigzag": 0.4},
            "DebugColorMask": [255, 60, 0], "Sounds": WASP_SOUNDS, "ArrivalSoundDelay": 0.1}
    wasp.update(body("Wasp", 0.34, 5.5, [1, 0, 0, 0.6]))
    wasp["Objects"]["Sting"] = "sting"
    result.append(wasp)
    for name, speed, size, radius, sounds, buffs, patterns in BONUSES:
        record = {"Type": "Bonus", "Name": name, "Subtype": 1, "Speed": speed, "Height": 16,
                  "CaloriesFactor": 1, "ScoreFactor": 1,
                  "FreeFlyTime": ["7", "10"], "FreeRespawnDelay": ["0.5", "1"],
                  "PaidFlyTime": ["9", "12"], "PaidRespawnDelay": ["0.5", "1"],
                  "FlyPatterns": patterns, "DebugColorMask": [255, 220, 0], "Sounds": sounds,
                  "ArrivalSoundDelay": 0.15,
                  "Buffs": [{"Name": buff, "Parameters": parameters} for buff, parameters in buffs]}
        record.update(body(name, size, radius, [1, 1, 0, 0.6]))
        result.append(record)
    return result


def insect_names():
    names = []
    for entry in USUAL:
        if entry[0] not in names:
            names.append(entry[0])
    names.append("Wasp")
    names += [entry[0] for entry in BONUSES]
    return names


def grades():
    """Five grades per insect: each grade is worth more calories and score."""
    base = {"Fly": (8, 10), "Mosquito": (6, 14), "Butterfly": (12, 9), "Wasp": (-25, 5),
            "SafeWasp": (14, 25)}
    result = []
    for name in insect_names() + ["SafeWasp"]:
        calories, score = base.get(name, (6, 20))
        levels = []
        for grade in range(1, 6):
            factor = 1 + 0.25 * (grade - 1)
            levels.append({"Grade": grade, "Calories": round(calories * factor, 2),
                           "Score": round(score * factor, 2)})
        result.append({"Insect": name, "Grades": levels})
    return result


# ---------------------------------------------------------------------------------------------
# Flight patterns: zones in percent of the fly zone, transits between them, methods.

METHODS = [
    {"Name": "Calm", "ChangeSpeed": "0", "ChangeSpeedMiddle": "0.3*Speed", "ConstSpeed": "Speed",
     "HeightOfMove": "0", "SinPow": 1},
    {"Name": "Dash", "ChangeSpeed": "0.5*Speed", "ChangeSpeedMiddle": "1.2*Speed",
     "ConstSpeed": "0.6*Speed", "HeightOfMove": "0", "SinPow": 2},
    {"Name": "Glide", "ChangeSpeed": "0", "ChangeSpeedMiddle": "0.1*Speed",
     "ConstSpeed": "0.7*Speed", "HeightOfMove": "0", "SinPow": 1},
]


def zone(number, appear, waiting, origin, destination, transits, fly_time=(0.5, 1.5), color=None):
    return {"ZoneNumber": number, "ChanceAppear": appear, "ChanceWaiting": waiting,
            "Origin": origin, "Destination": destination,
            "DebugColor": color or [0.2, 0.6, 1.0, 0.3], "FlyTime": list(fly_time),
            "WaitMethods": [{"Name": "Hover", "Chance": 1.0}],
            "Transits": [{"Chance": chance, "ToZone": to, "ArcFactorMin": 0.2, "ArcFactorMax": 0.8,
                          "Methods": [{"Name": "Calm", "Chance": 0.6}, {"Name": "Dash", "Chance": 0.25},
                                      {"Name": "Glide", "Chance": 0.15}]}
                         for to, chance in transits]}


def patterns():
    grid = {
        "Meadow": [
            zone(1, 0.25, 40, [0, 50], [30, 80], [(2, 0.5), (3, 0.3), (1, 0.2)]),
            zone(2, 0.25, 40, [35, 55], [65, 90], [(1, 0.3), (3, 0.4), (4, 0.3)]),
            zone(3, 0.25, 40, [70, 50], [100, 80], [(2, 0.5), (4, 0.5)]),
            zone(4, 0.25, 25, [20, 15], [80, 45], [(1, 0.35), (3, 0.35), (2, 0.3)], (0.3, 1.0)),
        ],
        "Zigzag": [
            zone(1, 0.34, 20, [0, 20], [25, 45], [(2, 1.0)], (0.2, 0.6)),
            zone(2, 0.33, 20, [38, 55], [62, 80], [(3, 0.6), (1, 0.4)], (0.2, 0.6)),
            zone(3, 0.33, 20, [75, 20], [100, 45], [(2, 1.0)], (0.2, 0.6)),
        ],
        "Swarm": [
            zone(1, 0.5, 60, [30, 40], [50, 60], [(2, 0.7), (1, 0.3)], (0.3, 0.8)),
            zone(2, 0.5, 60, [50, 45], [70, 65], [(1, 0.7), (2, 0.3)], (0.3, 0.8)),
        ],
        "HighRoad": [
            zone(1, 0.5, 30, [0, 75], [30, 100], [(2, 0.8), (1, 0.2)], (0.5, 1.2)),
            zone(2, 0.5, 30, [70, 75], [100, 100], [(1, 0.8), (3, 0.2)], (0.5, 1.2)),
            zone(3, 0.0, 50, [40, 40], [60, 60], [(1, 0.5), (2, 0.5)], (0.5, 1.0)),
        ],
        "Patrol": [
            zone(1, 0.5, 35, [5, 35], [25, 70], [(2, 0.7), (3, 0.3)], (0.6, 1.6)),
            zone(2, 0.5, 35, [75, 35], [95, 70], [(1, 0.7), (3, 0.3)], (0.6, 1.6)),
            zone(3, 0.0, 20, [40, 20], [60, 40], [(1, 0.5), (2, 0.5)], (0.4, 1.0)),
        ],
        "LampCircle": [
            zone(1, 0.25, 10, [40, 85], [60, 95], [(2, 1.0)], (0.2, 0.4)),
            zone(2, 0.25, 10, [70, 70], [80, 80], [(3, 1.0)], (0.2, 0.4)),
            zone(3, 0.25, 10, [40, 55], [60, 65], [(4, 1.0)], (0.2, 0.4)),
            zone(4, 0.25, 10, [20, 70], [30, 80], [(1, 1.0)], (0.2, 0.4)),
        ],
        "Hunt": [
            zone(1, 0.5, 50, [10, 30], [40, 70], [(2, 0.8), (1, 0.2)], (0.4, 1.0)),
            zone(2, 0.5, 50, [60, 30], [90, 70], [(1, 0.8), (2, 0.2)], (0.4, 1.0)),
        ],
    }
    return {name: {"Name": name, "Methods": METHODS, "FlyZones": zones} for name, zones in grid.items()}


# ---------------------------------------------------------------------------------------------
# Levels: a difficulty curve over 24 levels in three map blocks.

BACKGROUNDS = ["jungle"]
FREE_BONUS_BY_LEVEL = ["Bee", "Ladybug", "Cricket", "Icefly", "Firefly", "Grasshopper", "Moth",
                       "Dragonfly", "Cicada", "Lovebug", "Colibri", "Beetle", "Mantis", "Bumblebee"]
PAID_BONUSES = ["Beetle", "Colibri", "Icefly", "Dragonfly", "Bumblebee"]
LEVEL_COUNT = 24
WASP_FROM = 4
PAID_FROM = 6
# The opening levels teach the snap: most insects fly above the plant's reach, so there the stomach
# is smaller. Level: maximum satiety.
OPENING_LEVELS = {1: 80, 2: 100}
# The hunger of each level (satiety lost a second), the curve's main lever: the win share of the
# scripted player at the recommended grade falls from all but certain on level 1 to about a half on
# level 24, with no cliff. It never falls from one level to the next; it rises with the grade's
# calories and with the usual insects on screen (more from levels 12 and 18), and most for the
# finale.
SATIETY_SPEED = [0.6, 0.6, 0.8, 0.8, 0.8, 0.85, 0.9, 0.9,
                 1.0, 1.05, 1.1, 1.55, 1.55, 2.25, 2.25, 2.25,
                 2.6, 3.25, 3.85, 3.9, 4.0, 4.1, 4.2, 6.2]
# The calm levels amid the wasps have a larger stomach instead (times a usual level's), so that
# they are no free wins.
CALM_STOMACH = {8: 2.3, 16: 2.3}
# A wasp may come every 8 to 12 seconds: the first with odds growing over the session, a second
# one only after a minute.
WASP_ODDS = ["12 + 0.15 * GameTime", "5 + 10 * {60;9999}", "0"]
WASP_TIMER = ["8", "12"]


def level(number):
    t = (number - 1) / (LEVEL_COUNT - 1)  # 0 at the first level, 1 at the last
    max_satiety = round(OPENING_LEVELS.get(number, 100 + 10 * (number - 1)) *
                        CALM_STOMACH.get(number, 1))
    speed = SATIETY_SPEED[number - 1]
    star1 = round(110 + 40 * t)
    stars = [{"Number": 1, "Time": star1, "Nectar": 2 + number // 4},
             {"Number": 2, "Time": round(star1 * 0.7), "Nectar": 4 + number // 3},
             {"Number": 3, "Time": round(star1 * 0.5), "Nectar": 6 + number // 2}]
    usual = [("Fly", 1), ("Butterfly", 1)]
    if number >= 3:
        usual.append(("Fly", 2))
    if number >= 5:
        usual.append(("Mosquito", 1))
    if number >= 9:
        usual.append(("Butterfly", 2))
    free = FREE_BONUS_BY_LEVEL[:min(len(FREE_BONUS_BY_LEVEL), 1 + number * 2 // 3)]
    # One calm level a block has no wasps: there the paid beetle and colibri are not offered.
    wasps = number >= WASP_FROM and number % 8 != 0
    paid = number >= PAID_FROM
    available = [{"Name": name, "Subtype": subtype, "ZOrder": 2, "RespawnSize": "1",
                  "MaxGrade": 5, "Paid": False} for name, subtype in usual]
    if wasps:
        available.append({"Name": "Wasp", "Subtype": 1, "ZOrder": 3,
                          "RespawnSize": "1 + {60;9999}", "MaxGrade": 5, "Paid": False})
    for name in free:
        available.append({"Name": name, "Subtype": 1, "ZOrder": 4, "RespawnSize": "1",
                          "MaxGrade": 5, "Paid": False})
    if paid:
        for name in PAID_BONUSES:
            available.append({"Name": name, "Subtype": 1, "ZOrder": 4, "RespawnSize": "1",
                              "MaxGrade": 5, "Paid": True})
    start = [{"Order": 1, "Name": "Fly", "Paid": False, "Subtype": 1},
             {"Order": 2, "Name": "Random", "Paid": False,
              "PossibleInsects": {name: subtype for name, subtype in usual}}]
    if number >= 7:
        start.append({"Order": 3, "Name": "Butterfly", "Paid": False, "Subtype": 1})
    usual_max = 3 + number // 6
    # Spawn probabilities are percentages: a roll of 0 to 99 lets an insect in when it is at
    # least 100 minus the formula's value.
    usual_probabilities = [f"100 - 100 * NumberUsualInsectsOnScreen / {usual_max + 1}"
                           for _ in range(usual_max)]
    usual_probabilities.append("0")
    wasp_probabilities = WASP_ODDS if wasps else ["0"]
    free_probabilities = ["30 - 10 * NumberFreeBonusesInStack", "0"]
    paid_probabilities = ["25 - 5 * NumberPaidBonusesOnScreen", "0"] if paid else ["0"]
    # The recommended grade (and the cap) rises on levels 4, 9, 14 and 19: the first wasps and
    # Butterfly 2 meet the higher grade.
    grade_cap = 1 + min(4, (number + 1) // 5)
    return {
        "Level": number, "Nectar": 3 + number, "StartingSatiety": max_satiety // 2,
        "MaxSatiety": max_satiety, "MinSatiety": 0, "SatietySpeed": speed, "Plant": "Plant1",
        "Background": BACKGROUNDS[0], "DrawFirstPlan": True, "DrawSecondPlan": True,
        "DrawThirdPlan": True, "DrawFourthPlan": number % 2 == 0 or number > 12,
        "RecommendInsectsGrade": grade_cap, "MaxInsectsGradeLevelMode": grade_cap,
        "MaxInsectsGradeSprintMode": 5, "UseEnergySprintMode": number > 2,
        "UseEnergyLevelMode": number > 1, "NoteAchievementProgress": True,
        "MaxFreeBee": 0 if number % 3 else 2,
        "AvailableInsects": available, "Stars": stars, "StartInsects": start,
        "RespawnSettings": {
            "Timers": {"UsualInsects": ["0.8", "1.6 - 0.004 * GameTime"],
                       "AgressiveInsects": WASP_TIMER if wasps else ["0", "0"],
                       "FreeBonuses": ["10", "16"], "PaidBonuses": ["14", "20"] if paid else ["0", "0"]},
            "ProbabilityRespawnNewInsect": {"UsualInsects": usual_probabilities,
                                            "AgressiveInsects": wasp_probabilities,
                                            "FreeBonuses": free_probabilities,
                                            "PaidBonuses": paid_probabilities}},
    }


def levels():
    return [level(number) for number in range(1, LEVEL_COUNT + 1)]


def map_data():
    blocks = []
    # The flowers stand on the island's top: a road from the front left (level 1 of the block)
    # to the right and back along the far side.
    positions = [(-36, -32), (-12, -38), (12, -38), (36, -32), (34, 30), (11, 38), (-12, 38), (-35, 30)]
    for block in range(1, 4):
        first = (block - 1) * 8 + 1
        blocks.append({
            "Block": block,
            # Positions are in the block's own coordinates, whose origin is the middle of the
            # screen at the island's top edge, which the flowers stand under. The island rests
            # on its cloud; the first block's cloud lies on the bottom of the map. With the
            # origin at the island's top the map's scroll keeps every block's flowers in its
            # window and clear of the energy widget.
            "Cloud": {"File": "map_cloud.png", "Size": 100, "Flipped": block % 2 == 0,
                      # 20 would leave the flipped cloud's left edge a rounding error from the
                      # screen's edge, so whether its left copy is drawn would hang on rounding.
                      "XOffset": -20 if block % 2 else 21, "YOffset": -70},
            "Island": {"File": f"island_{block}.png", "Size": 100, "Flipped": False,
                       "XOffset": 0, "YOffset": 0},
            "Levels": [{"Level": first + i, "XOffset": x, "YOffset": y}
                       for i, (x, y) in enumerate(positions)],
            "Objects": [
                {"File": "map_palm.png", "Size": 90, "Flipped": False, "XOffset": -44, "YOffset": 0},
                {"File": "map_bush.png", "Size": 100, "Flipped": True, "XOffset": 44, "YOffset": 40},
                {"File": "map_mushroom.png", "Size": 100, "Flipped": False, "XOffset": 22, "YOffset": -8},
                {"File": "map_rock.png", "Size": 80, "Flipped": block == 2, "XOffset": -22, "YOffset": -12},
            ],
        })
    return blocks


# ---------------------------------------------------------------------------------------------
# Achievements: all thirteen kinds, goals rising, distinct values.

ACHIEVEMENTS = [
    ("PlayedGames", [3, 10, 24], "Win %d levels", "Выиграйте уровни: %d"),
    ("EatenInsectsPerSession", [15, 30, 45], "Eat %d insects in one level", "Съешьте %d насекомых за уровень"),
    ("EatenFlies", [50, 200, 600], "Eat %d flies and friends", "Съешьте %d мух и их друзей"),
    ("EatenBee", [5, 20, 60], "Eat %d bees", "Съешьте %d пчёл"),
    ("EatenBeePerSession", [2, 4, 6], "Eat %d bees in one level", "Съешьте %d пчёл за уровень"),
    ("Pounced", [100, 400, 1200], "Snap %d times", "Сделайте %d бросков"),
    ("PouncedForSession", [20, 40, 70], "Snap %d times in one level", "Сделайте %d бросков за уровень"),
    ("Missed", [25, 100, 300], "Miss %d times", "Промахнитесь %d раз"),
    ("MissedForSession", [5, 12, 25], "Miss %d times in one level", "Промахнитесь %d раз за уровень"),
    ("MultiAte", [10, 40, 120], "Catch several insects at once %d times", "Поймайте нескольких сразу %d раз"),
    ("MultiAteForSession", [3, 6, 9], "Catch several at once %d times in one level",
     "Поймайте нескольких сразу %d раз за уровень"),
    ("GotScore", [2000, 8000, 25000], "Reach a total score of %d", "Наберите %d очков всего"),
    ("AirFly", [1, 5, 15], "Spend %d minutes in the air", "Проведите в воздухе %d минут"),
]


def achievements():
    result = []
    for name, goals, en, ru in ACHIEVEMENTS:
        entries = []
        for index, goal in enumerate(goals):
            entries.append({"TitleEN": f"{name_title(name)} {index + 1}",
                            "TitleRU": f"{name_title_ru(name)} {index + 1}",
                            "DescriptionEN": en % goal, "DescriptionRU": ru % goal,
                            "Goal": goal, "Reward": 5 * (index + 1) + 5 * (index == 2)})
        result.append({"Name": name, "Goals": entries})
    return result


TITLES = {"PlayedGames": ("Champion", "Чемпион"), "EatenInsectsPerSession": ("Glutton", "Обжора"),
          "EatenFlies": ("Fly catcher", "Мухолов"), "EatenBee": ("Honey lover", "Сладкоежка"),
          "EatenBeePerSession": ("Bee hunter", "Охотник на пчёл"), "Pounced": ("Snapper", "Щелкунчик"),
          "PouncedForSession": ("Quick jaws", "Быстрые челюсти"), "Missed": ("Practice", "Тренировка"),
          "MissedForSession": ("Butterfingers", "Мазила"), "MultiAte": ("Combo", "Комбо"),
          "MultiAteForSession": ("Combo master", "Мастер комбо"), "GotScore": ("Star", "Звезда"),
          "AirFly": ("High flyer", "Высотник")}


def name_title(name):
    return TITLES[name][0]


def name_title_ru(name):
    return TITLES[name][1]


# ---------------------------------------------------------------------------------------------
# Texts.

DESCRIPTIONS = {
    "Fly": ("Fly", "Муха", "A buzzing snack. Quick and plentiful.", "Жужжащая закуска."),
    "Mosquito": ("Mosquito", "Комар", "Tiny and fast, worth many points.", "Маленький и быстрый."),
    "Butterfly": ("Butterfly", "Бабочка", "Slow and filling.", "Медленная и сытная."),
    "Wasp": ("Wasp", "Оса", "Never bite a wasp: it bites back!", "Не кусайте осу: она кусается!"),
    "Bee": ("Bee", "Пчела", "Brings nectar when eaten.", "Приносит нектар."),
    "Ladybug": ("Ladybug", "Божья коровка", "Makes every insect more filling.", "Делает насекомых сытнее."),
    "Cricket": ("Cricket", "Сверчок", "Calls more insects at once.", "Зовёт ещё насекомых."),
    "Icefly": ("Ice fly", "Ледяная муха", "Freezes your hunger for a while.", "Замораживает голод."),
    "Firefly": ("Firefly", "Светлячок", "A flash, and every fly is eaten.", "Вспышка - и все мухи съедены."),
    "Grasshopper": ("Grasshopper", "Кузнечик", "Makes insects bigger.", "Делает насекомых больше."),
    "Moth": ("Moth", "Мотылёк", "Lights a lamp that draws insects in.", "Зажигает лампу."),
    "Dragonfly": ("Dragonfly", "Стрекоза", "Slows time down.", "Замедляет время."),
    "Cicada": ("Cicada", "Цикада", "Doubles the score of insects.", "Удваивает очки."),
    "Lovebug": ("Lovebug", "Жук-любовник", "Sends insects in pairs.", "Посылает насекомых парами."),
    "Colibri": ("Hummingbird", "Колибри", "Speeds up your next snaps.", "Ускоряет броски."),
    "Beetle": ("Beetle", "Жук", "Armours the plant against wasps.", "Защищает растение от ос."),
    "Mantis": ("Mantis", "Богомол", "Hunts other insects for you.", "Охотится на насекомых."),
    "Bumblebee": ("Bumblebee", "Шмель", "Scares the wasps away.", "Отпугивает ос."),
    "SafeWasp": ("Safe wasp", "Безопасная оса", "Under the Beetle's armour a wasp is just food.",
                 "Под бронёй жука оса - просто еда."),
}


def first_levels():
    """The first level on which each insect can fly: the collection opens it there."""
    first = {}
    for record in levels():
        for insect in record["AvailableInsects"]:
            first.setdefault(insect["Name"], record["Level"])
    return first


def descriptions():
    opening = first_levels()
    # The wasp is made safe to eat by the Beetle's buff: the collection opens it once both fly.
    opening["SafeWasp"] = max(opening["Wasp"], opening["Beetle"])
    # The collection looks its insects up by their lower-case names ("safe_wasp" for the safe wasp).
    return [{"Insect": "safe_wasp" if key == "SafeWasp" else key.lower(), "Name_EN": en,
             "Name_RU": ru, "Description_EN": den, "Description_RU": dru, "OpenLevel": opening[key]}
            for key, (en, ru, den, dru) in DESCRIPTIONS.items()]


STRINGS = {
    # key: (English, Russian)
    "Achievements": ("Achievements", "Достижения"), "Amount": ("Owned", "Есть"),
    "Bee": ("Bee", "Пчела"),
    "BestScore": ("Best score", "Лучший счёт"), "BestTime": ("Best time", "Лучшее время"),
    "BuyBonuses": ("Buy bonuses", "Купить бонусы"), "BuyEnergy": ("Buy water", "Купить воду"),
    "BuyNectar": ("Buy nectar", "Купить нектар"), "BuyHandful": ("Buy", "Купить"),
    "Calories": ("Calories", "Калории"), "Close": ("Close", "Закрыть"),
    "Handful": ("Handful", "Горсть"), "Box": ("Matchbox", "Коробок"), "Bank": ("Jar", "Банка"),
    "Suitcase": ("Suitcase", "Чемодан"),
    "Collection": ("Collection", "Коллекция"),
    "ConfirmChangingAccount": ("Play as __ACCOUNT_NAME__?", "Играть как __ACCOUNT_NAME__?"),
    "ConfirmExit": ("Leave the level?", "Покинуть уровень?"),
    "ConfirmLogout": ("Log out of Facebook?", "Выйти из Facebook?"),
    "ConfirmPurchase": ("Confirm the purchase?", "Подтвердить покупку?"),
    "ConfirmRestart": ("Restart the level?", "Начать уровень заново?"),
    "ContainerBonuses": ("Bonuses", "Бонусы"), "ContainerRankBonus": ("Bonus rank", "Ранг бонусов"),
    "ContainerRankFly": ("Insect rank", "Ранг насекомых"), "ContainerRankWasp": ("Wasp rank", "Ранг ос"),
    "Facebook": ("Facebook", "Facebook"), "Full": ("Full", "Полно"),
    "GoOnUnlockedLevel": ("Go to the new level", "К новому уровню"),
    "InContainer": ("In the case", "В наборе"),
    "InfoBonuses": ("Bonus insects bring special powers.", "Бонусные насекомые дают особые силы."),
    "InfoEnableAchievements": ("Achievements count on this level.", "На этом уровне идут достижения."),
    "InfoEnablePaidBonuses": ("Your bonuses can fly on this level.", "Ваши бонусы могут летать здесь."),
    "InfoMaxInsectsLevel": ("Your insects fly here at most at the level's rank.",
                            "Здесь ваши насекомые летают не выше ранга уровня."),
    "Insects": ("Insects", "Насекомые"), "Language": ("Language", "Язык"), "Level": ("Level", "Уровень"),
    "LevelDone": ("Level N done!", "Уровень N пройден!"),
    "LevelFailed": ("Level N failed", "Уровень N не пройден"),
    "LevelPaused": ("Level N paused", "Уровень N на паузе"), "LevelShort": ("Lv.", "Ур."), "MusicOn": ("Music", "Музыка"),
    "Nectar": ("Nectar", "Нектар"), "NextLevel": ("Next level", "Следующий уровень"),
    "No": ("No", "Нет"), "NotEnoughNectar": ("Not enough nectar", "Не хватает нектара"),
    "Notifications": ("Notifications", "Уведомления"), "OFF": ("OFF", "ВЫКЛ"), "Off": ("Off", "Выкл"),
    "OfferBuyAndEnableBonuses": ("Buy bonuses and take them along?", "Купить бонусы и взять с собой?"),
    "OfferBuyBonuses": ("Buy bonuses for this level?", "Купить бонусы для уровня?"),
    "OfferBuyMoreAndEnableBonuses": ("Buy more bonuses and take them along?", "Купить ещё бонусов и взять?"),
    "OfferBuyMoreBonuses": ("Buy more bonuses?", "Купить ещё бонусов?"),
    "OfferBuyingBonuses": ("Bonuses help you win. Buy some?", "Бонусы помогают. Купить?"),
    "OfferEnableBonuses": ("Take your bonuses along?", "Взять бонусы с собой?"),
    "OfferLoginFB": ("Log in to compare with friends", "Войдите, чтобы соревноваться с друзьями"),
    "OfferTapToPurchase": ("Tap to buy", "Нажмите, чтобы купить"),
    "OfferUpgradeInsects": ("Upgrade your insects to win!", "Улучшите насекомых, чтобы победить!"),
    "OfferUsingBonuses": ("Use your bonuses?", "Использовать бонусы?"), "Okay": ("Okay", "Хорошо"),
    "On": ("On", "Вкл"), "RankShort": ("Rk.", "Рн."), "ResetProgress": ("Reset progress", "Сбросить"),
    "ReviveAfterWasp": ("Revive the plant?", "Оживить растение?"), "Score": ("Score", "Очки"),
    "S-Time": ("sec", "сек"),
    "SecondShort": ("s", "с"), "Settings": ("Settings", "Настройки"), "SoundsOn": ("Sounds", "Звуки"),
    "Time": ("Time", "Время"), "TimeOver": ("Time is over", "Время вышло"),
    "UnlockAllLevels": ("Unlock all levels", "Открыть все уровни"), "UpdateAll": ("Update all", "Обновить"),
    "Yes": ("Yes", "Да"),
}


def strings(index):
    return {key: texts[index] for key, texts in sorted(STRINGS.items())}


def splash(index):
    """The pop-ups' texts: every screen text too (a pop-up may name any of them), with line breaks."""
    texts = {key: value[index] for key, value in STRINGS.items()}
    texts["RecommendGoToShop"] = ("Visit the shop:\\nstronger insects win levels!",
                                  "Загляните в магазин:\\nсильные насекомые побеждают!")[index]
    texts["NotEnoughNectar"] = STRINGS["NotEnoughNectar"][index]
    texts["BuyEnergy"] = ("Short of water?\\nRefill now?", "Мало воды?\\nПополнить?")[index]
    texts["ReviveAfterWasp"] = ("Stung by a wasp!\\nRevive the plant?",
                                "Оса ужалила!\\nОживить растение?")[index]
    return dict(sorted(texts.items()))


# ---------------------------------------------------------------------------------------------
# Smaller files.

PLANTS = [{
    "Name": "Plant1", "GAFFile": "plant.gaf", "Size": 0.15,
    "CollisionCircleCenter": "head_center", "CollisionCircleRadius": 9,
    "CollisionCircleOffset": [0, 0], "CollisionCircleColor": [0, 0, 1, 0.5],
    "Objects": {"Head": "head", "LeafsBack": "leafs_back", "LeafsFront": "leafs_front"},
    "Sequences": {name: name for name in (
        "AttackJerkUp", "HeadAttackOpen", "HeadAttackClose", "HeadIdle1", "HeadIdle2", "HeadAttackLand",
        "HeadAttackPreparation", "LeafsAttackPreparation", "LeafsAttackJerkUp", "LeafsAttackJerkUpEnd",
        "LeafsAttackJerkDown", "LeafsAttackJerkDownEnd", "LeafsIdle")} |
    {name + "_armored": name + "_armored" for name in (
        "AttackJerkUp", "HeadAttackOpen", "HeadAttackClose", "HeadIdle1", "HeadIdle2", "HeadAttackLand",
        "HeadAttackPreparation", "LeafsAttackPreparation", "LeafsAttackJerkUp", "LeafsAttackJerkUpEnd",
        "LeafsAttackJerkDown", "LeafsAttackJerkDownEnd", "LeafsIdle")},
    "JerkBorder": 82, "JerkUpSpeed": "PlantJerkSpeed * (5 + 45 * PlantJerkTime)",
    "JerkDownSpeed": "PlantJerkSpeed * (3 + 30 * PlantJerkTime)", "JerkSpeed": 1,
    "Position": [50, 12], "EatenCollisionCircleOffset": [0, 4], "EatenCollisionCircleRadius": 11,
}]

OTHER = {
    "DispatchFactorPreparingSpeed": 1.2, "DispatchFactorSpeed": 2.5, "ButtonsSoundFile": "button_click.wav",
    "InsectDieIncreaseTime": 0.15, "InsectDieSprayTime": 0.35, "InsectDieIncreaseSize": 130,
    "PauseBetweenChangeInsects": 0.6, "DelayChangeRecievedInsects": 0.3,
    "InsectDieAnimationFileName": "insect_die.gaf", "GameOverDelay": 1.5,
    "BackgroundMusicFileName": "background_music.wav", "MinLevelWithOfferBonuses": 6,
    "LevelWithRecommendGoToShop": 8, "RecommendGoToShop": "Visit the shop: stronger insects win levels!", "MinLevelForShopping": 3,
    "DefaultNectar": 30, "EnergyMax": 5, "EnergyPrice": 10, "EnergyRefillTime": 600,
    "AmountRefilledEnergy": 1, "RevivalBasePrice": 10, "RevivalPriceFactor": 1.5,
    "MapBaseDistance": 170, "MapSecondaryDistance": 12, "AmountLossedForOffer": 3,
    "RecommendDifFactorForOffer": 50, "GradeDifFactor": 150, "EnergyAdd": 2, "AdsMax": 5,
    "AdsRefillTime": 1.5, "AdsReward": 5,
}

# A case's "Size" is the most bonuses it gives: no more than the MaxAmounts of its list's bonuses
# (the reader leaves out a bonus at probability 0).
CASES = {
    "InsectsCases": [
        {"Type": "Handful", "Cost": 20, "Size": 2, "FlyGradeBoosters": 1, "BonusGradeBoosters": 0,
         "AgressiveGradeBoosters": 0, "RandomGradeBoosters": 1, "RanFly": 50, "RanBonus": 50, "RanAgressive": 0,
         "Bonuses": [{"Name": "Icefly", "MaxAmount": 1, "Probability": 40},
                     {"Name": "Dragonfly", "MaxAmount": 1, "Probability": 30},
                     {"Name": "Beetle", "MaxAmount": 1, "Probability": 0}]},
        {"Type": "Box", "Cost": 45, "Size": 4, "FlyGradeBoosters": 2, "BonusGradeBoosters": 1,
         "AgressiveGradeBoosters": 0, "RandomGradeBoosters": 1, "RanFly": 34, "RanBonus": 33, "RanAgressive": 33,
         "Bonuses": [{"Name": "Icefly", "MaxAmount": 2, "Probability": 40},
                     {"Name": "Colibri", "MaxAmount": 1, "Probability": 30},
                     {"Name": "Beetle", "MaxAmount": 1, "Probability": 20}]},
        {"Type": "Bank", "Cost": 90, "Size": 6, "FlyGradeBoosters": 3, "BonusGradeBoosters": 2,
         "AgressiveGradeBoosters": 1, "RandomGradeBoosters": 2, "RanFly": 50, "RanBonus": 25, "RanAgressive": 25,
         "Bonuses": [{"Name": "Dragonfly", "MaxAmount": 2, "Probability": 50},
                     {"Name": "Bumblebee", "MaxAmount": 2, "Probability": 30},
                     {"Name": "Beetle", "MaxAmount": 2, "Probability": 30}]},
        {"Type": "Suitcase", "Cost": 180, "Size": 12, "FlyGradeBoosters": 4, "BonusGradeBoosters": 3,
         "AgressiveGradeBoosters": 2, "RandomGradeBoosters": 3, "RanFly": 40, "RanBonus": 40, "RanAgressive": 20,
         "Bonuses": [{"Name": name, "MaxAmount": 3, "Probability": 60} for name in PAID_BONUSES]},
    ],
    "GCCases": [
        {"Type": "Coin", "Currency": 50, "Cost": 1},
        {"Type": "Wallet", "Currency": 150, "Cost": 3},
        {"Type": "Bag", "Currency": 400, "Cost": 7},
        {"Type": "Chest", "Currency": 1000, "Cost": 15},
    ],
}


def parallax():
    def layers(values, transition="slowing"):
        result = []
        for i, (dx, dy, scale) in enumerate(values):
            layer = {"Number": i, "HorizontalOffset": dx, "VerticalOffset": dy, "Scale": scale}
            if i == 0:
                layer.update({"HorizontalOffsetTransition": transition,
                              "VerticalOffsetTransition": transition, "ScaleTransition": transition})
            result.append(layer)
        return result

    rest = [(0, 0, 1)] * 6

    def event(name, peak, frames, transition="slowing"):
        return {"Name": name, "KeyPoints": [
            {"Number": 1, "FrameNumber": 0, "Layers": layers(rest, transition)},
            {"Number": 2, "FrameNumber": frames[0], "Layers": layers(peak, transition)},
            {"Number": 3, "FrameNumber": frames[1], "Layers": layers(rest, transition)}]}

    def depth(dy, scale):
        return [(0, dy * (1 - i / 6), 1 + (scale - 1) * (1 - i / 6)) for i in range(6)]

    return {
        "PhysicalParallax": [{"Layer": i, "Factor": round(0.3 - 0.05 * i, 2)} for i in range(6)],
        "EventsParallax": [
            event("Rise", depth(-0.03, 1.02), (12, 30)),
            event("Landing", depth(0.02, 1.0), (6, 18), "boost"),
            event("Die", depth(0.05, 0.96), (30, 90)),
            event("DieFromWasp", [(0.02 * (-1) ** i, 0.04, 0.97) for i in range(6)], (20, 80)),
            event("Firefly", depth(0, 1.05), (10, 40), "linear"),
            event("Dragonfly", depth(0, 0.97), (40, 120)),
            event("Landing-Beetle", depth(0.04, 1.03), (8, 30), "boost"),
        ],
    }


POPUPS = [
    {"Level": 1, "Options": 1, "Text_EN": "Tap the screen to snap at insects!",
     "Text_RU": "Нажмите на экран, чтобы поймать насекомое!"},
    {"Level": 2, "Options": 1, "Text_EN": "Eat before the hunger bar runs out.",
     "Text_RU": "Ешьте, пока шкала сытости не опустела."},
    {"Level": 3, "Options": 1, "Text_EN": "comix_1.png", "Text_RU": "comix_1.png"},
    {"Level": 4, "Options": 2, "Text_EN": "Watch out: wasps sting!",
     "Text_RU": "Осторожно: осы жалят!"},
    {"Level": 5, "Options": 1, "Text_EN": "comix_2.png", "Text_RU": "comix_2.png"},
    {"Level": 6, "Options": 2, "Text_EN": "Your own bonus insects can join you now.",
     "Text_RU": "Теперь ваши бонусные насекомые могут помочь."},
]


def buffs_respawn():
    all_types = ["UpInsectsCalories", "UpInsectsScores", "UpPlantSpeed", "EatInsects", "InsectsToPattern",
                 "UpInsectsSize", "DisableWaspsDamage", "FreezeSatietyScale", "SatietyToScores",
                 "RespawnInsects", "UpGameCurrency", "SlowMotion", "Cannibal", "InsectsCouples", "FrightWasps"]
    exclusive = {"InsectsToPattern": ["Cannibal", "InsectsCouples", "EatInsects"],
                 "Cannibal": ["InsectsToPattern", "InsectsCouples"],
                 "InsectsCouples": ["InsectsToPattern", "Cannibal"],
                 "EatInsects": ["InsectsToPattern"],
                 "SlowMotion": ["SlowMotion"], "FrightWasps": ["FrightWasps"]}
    return [{"Name": name, "AllowExistBuffs": [other for other in all_types
                                               if other not in exclusive.get(name, [])]}
            for name in all_types]


def tidy(value):
    """Numbers with at most six decimals: sources stay readable and read back exactly."""
    if isinstance(value, float):
        return round(value, 6)
    if isinstance(value, list):
        return [tidy(item) for item in value]
    if isinstance(value, dict):
        return {key: tidy(item) for key, item in value.items()}
    return value


def write(name, document):
    document = tidy(document)
    with open(os.path.join(OUTPUT, name), "w", encoding="utf-8") as handle:
        json.dump(document, handle, ensure_ascii=False, indent=1)
        handle.write("\n")


def main():
    write("Insects.json", insects())
    write("InsectsGrades.json", grades())
    write("Plants.json", PLANTS)
    write("Levels.json", levels())
    pattern_files = []
    for name, document in patterns().items():
        file_name = f"Pattern{name}.data"
        pattern_files.append(file_name)
        write(f"Pattern{name}.json", document)
    write("FlyPatterns.json", pattern_files)
    write("BuffsRespawnSettings.json", buffs_respawn())
    write("OtherSettings.json", OTHER)
    write("Cases.json", CASES)
    write("Parallax.json", parallax())
    write("Descriptions.json", descriptions())
    write("Popups.json", POPUPS)
    write("Map.json", map_data())
    write("Achievements.json", achievements())
    write("StringsEN.json", strings(0))
    write("StringsRU.json", strings(1))
    write("SplashScreensEN.json", splash(0))
    write("SplashScreensRU.json", splash(1))


if __name__ == "__main__":
    OUTPUT = sys.argv[1] if len(sys.argv) > 1 else HERE
    main()
