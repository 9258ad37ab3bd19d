#!/usr/bin/env bash
# Runs scripts/check-layers over one-file trees: each case is a file, the include it holds, and
# whether the check must pass; a refusal must name the file and line.
set -u
check="$1"
cases=(
    "engine/time/Time.cpp|#include \"level/LevelHandler.h\"|fail"
    "level/Level.cpp|#include \"engine/time/Time.h\"|pass"
    "level/Level.cpp|#include \"content/City.h\"|fail"
    "level/Level.cpp|#include \"ui/Panel.h\"|pass"
    "core/EventSystem.h|  #  include \"flow/GameManager.h\"|fail"
    "content/City.cpp|#include \"app/AppRunner.h\"|fail"
    "app/AppRunner.cpp|#include \"content/City.h\"|pass"
    "core/Store.cpp|#include <sqlite3.h>|fail"
    "engine/store/SqliteStore.cpp|#include <sqlite3.h>|pass"
    "engine/store/Store.cpp|#include <sqlite3.h>|fail"
    "engine/time/Time.cpp|#include <btBulletDynamicsCommon.h>|fail"
    "engine/physics/bullet/PhysicsScene.h|#include <btBulletDynamicsCommon.h>|pass"
    "ui/Panel.cpp|#include \"engine/physics/bullet/PhysicsScene.h\"|fail"
    "engine/physics/PhysicsWorld.cpp|#include \"engine/physics/bullet/PhysicsScene.h\"|pass"
    "level/Level.cpp|#include <SDL2/SDL.h>|fail"
    "app/gl/GlShader.cpp|#include <epoxy/gl.h>|pass"
    "app/AppRunner.cpp|#include <epoxy/gl.h>|fail"
    "level/Level.cpp|#include <vector>|pass"
)
failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r file include expected <<< "$entry"
    tree="$(mktemp -d)"
    mkdir -p "$tree/$(dirname "$file")"
    printf '// a fixture\n%s\n' "$include" > "$tree/$file"
    if output="$(bash "$check" "$tree" 2>&1)"; then got=pass; else got=fail; fi
    if [ "$got" != "$expected" ]; then
        echo "FAIL: $file with '$include': expected $expected, got $got: $output"
        failures=$((failures + 1))
    elif [ "$got" = fail ] && [[ "$output" != *"$file:2 includes"* ]]; then
        echo "FAIL: $file with '$include': the refusal does not name $file:2: $output"
        failures=$((failures + 1))
    fi
    rm -rf "$tree"
done
echo "$((${#cases[@]} - failures)) of ${#cases[@]} cases as expected"
[ "$failures" -eq 0 ]
