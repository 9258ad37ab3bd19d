#include "content/BusDesign.h"

// The autopilot and the end-to-end runs drive the city bus: its figures stay as first built.
BusDesign BusDesign::CityBus() {
    BusDesign bus;
    bus.name = "City Bus";
    bus.routeText = "CITY";
    bus.price = 0;
    bus.ownedFromStart = true;
    bus.paints = {{{0.96f, 0.74f, 0.12f, 1.0f}, 0},
                  {{0.85f, 0.2f, 0.18f, 1.0f}, 500},
                  {{0.2f, 0.45f, 0.85f, 1.0f}, 500},
                  {{0.2f, 0.65f, 0.35f, 1.0f}, 800}};
    bus.halfWidth = 1.25f;
    bus.nose = 6.0f;
    bus.tail = -6.0f;
    bus.skirtBottom = 0.2f;
    bus.bodyBottom = 0.65f;
    bus.floor = 0.25f;
    bus.sill = 1.75f;
    bus.windscreenBottom = 1.1f;
    bus.windscreenHalfWidth = 1.1f;
    bus.rearWindowBottom = 1.95f;
    bus.rearWindowHalfWidth = 1.0f;
    bus.header = 2.75f;
    bus.roofTop = 3.05f;
    bus.pillars = {-5.94f, -3.6f, -1.2f, 1.2f, 3.6f, 5.94f};
    bus.archInner = 0.95f;
    bus.archTop = 0.42f;
    bus.archHalfLength = 0.6f;
    // Over the front wheel; the door slides out and forward.
    bus.doorRear = 4.0f;
    bus.doorFront = 5.2f;
    bus.doorTop = 2.4f;
    bus.doorSlide = {0.15f, 0.0f, 1.1f};
    bus.axles = {{4.2f, true}, {-3.6f, false}};
    bus.track = 1.05f;
    bus.wheelRadius = 0.5f;
    bus.tyreWidth = 0.36f;
    bus.connectionHeight = 0.3f;
    bus.suspensionRestLength = 0.45f;
    bus.seatRows = 6;
    bus.firstRowZ = 3.0f;
    bus.rowPitch = 1.3f;
    bus.seatColumns = {-0.85f, -0.4f, 0.4f, 0.85f};
    bus.seatWidth = 0.4f;
    bus.driverSeat = {-0.6f, 5.0f};
    bus.farView = {{0.0f, 2.6f, 2.0f}, 16.0f, 6.0f, {0.0f, 1.6f, 1.0f}};
    bus.nearView = {{0.0f, 2.4f, 1.0f}, 10.0f, 3.5f, {0.0f, 1.6f, 2.0f}};
    bus.arrowAt = {0.0f, 4.2f, 3.0f};
    bus.seatColor = {0.2f, 0.3f, 0.55f, 1.0f};
    bus.decalInk = {0.12f, 0.12f, 0.14f, 0.92f};
    bus.mass = 12000.0f;
    bus.maxMotorTorque = 5000.0f;
    bus.reverseTorque = 3500.0f;
    bus.brake = 22000.0f;
    bus.topSpeed = 20.0f;
    bus.maxSteerAngle = 45.0f;
    bus.steerAngleAtTopSpeed = 8.0f;
    bus.suspensionStiffness = 350000.0f;
    bus.suspensionDamping = 35000.0f;
    return bus;
}

// A rigid three-axle bus: the door ahead of the front axle, a tag axle behind the driven one.
// Heavier and slower; its wheel base is kept short enough to turn nearly as tight as the city
// bus, so it takes the same street corners.
BusDesign BusDesign::LongBus() {
    BusDesign bus;
    bus.name = "Long Bus";
    bus.routeText = "EXPRESS";
    bus.price = 2000;
    bus.paints = {{{0.1f, 0.52f, 0.58f, 1.0f}, 0},
                  {{0.72f, 0.74f, 0.78f, 1.0f}, 600},
                  {{0.95f, 0.45f, 0.1f, 1.0f}, 800},
                  {{0.12f, 0.16f, 0.42f, 1.0f}, 1000},
                  {{0.5f, 0.08f, 0.16f, 1.0f}, 1200}};
    bus.halfWidth = 1.275f;
    bus.nose = 7.5f;
    bus.tail = -7.5f;
    bus.skirtBottom = 0.2f;
    bus.bodyBottom = 0.65f;
    bus.floor = 0.25f;
    bus.sill = 1.7f;
    bus.windscreenBottom = 1.1f;
    bus.windscreenHalfWidth = 1.12f;
    bus.rearWindowBottom = 1.95f;
    bus.rearWindowHalfWidth = 1.0f;
    bus.header = 2.75f;
    bus.roofTop = 3.1f;
    bus.pillars = {-7.44f, -5.0f, -2.5f, 0.0f, 2.5f, 5.0f, 7.44f};
    bus.archInner = 0.87f;
    bus.archTop = 0.42f;
    bus.archHalfLength = 0.6f;
    // Sliding back along the body, so the open door stays clear of the nose.
    bus.doorRear = 5.8f;
    bus.doorFront = 7.0f;
    bus.doorTop = 2.4f;
    bus.doorSlide = {0.15f, 0.0f, -1.25f};
    bus.axles = {{4.5f, true}, {-3.1f, false}, {-4.3f, false}};
    bus.track = 1.07f;
    bus.wheelRadius = 0.5f;
    bus.tyreWidth = 0.36f;
    bus.connectionHeight = 0.3f;
    bus.suspensionRestLength = 0.45f;
    bus.seatRows = 10;
    bus.firstRowZ = 4.3f;
    bus.rowPitch = 1.2f;
    bus.seatColumns = {-0.85f, -0.4f, 0.4f, 0.85f};
    bus.seatWidth = 0.4f;
    bus.driverSeat = {-0.6f, 6.5f};
    bus.farView = {{0.0f, 2.6f, 2.5f}, 19.0f, 6.8f, {0.0f, 1.6f, 1.0f}};
    bus.nearView = {{0.0f, 2.4f, 1.5f}, 12.5f, 4.0f, {0.0f, 1.6f, 2.0f}};
    bus.arrowAt = {0.0f, 4.25f, 4.0f};
    bus.seatColor = {0.55f, 0.16f, 0.14f, 1.0f};
    bus.decalInk = {0.96f, 0.96f, 0.94f, 0.92f};
    bus.mass = 16500.0f;
    bus.maxMotorTorque = 6500.0f;
    bus.reverseTorque = 4500.0f;
    bus.brake = 22000.0f;
    bus.topSpeed = 16.7f;
    // The same lock at a crawl, but the steering calms down sooner as the speed rises.
    bus.maxSteerAngle = 45.0f;
    bus.steerAngleAtTopSpeed = 6.0f;
    bus.suspensionStiffness = 320000.0f;
    bus.suspensionDamping = 32000.0f;
    return bus;
}

// A short, narrow, low bus on small wheels with a sliding door behind the front axle. Light and
// quick. It seats as many as the city bus: a level's riders must fit every bus it may be driven
// with.
BusDesign BusDesign::Minibus() {
    BusDesign bus;
    bus.name = "Minibus";
    bus.routeText = "SHUTTLE";
    bus.price = 1200;
    bus.paints = {{{0.92f, 0.93f, 0.95f, 1.0f}, 0},
                  {{0.45f, 0.72f, 0.95f, 1.0f}, 300},
                  {{0.55f, 0.8f, 0.2f, 1.0f}, 450},
                  {{0.45f, 0.25f, 0.65f, 1.0f}, 700},
                  {{0.16f, 0.17f, 0.2f, 1.0f}, 900}};
    bus.halfWidth = 1.1f;
    bus.nose = 3.8f;
    bus.tail = -3.8f;
    bus.skirtBottom = 0.0f;
    bus.bodyBottom = 0.5f;
    bus.floor = 0.1f;
    bus.sill = 1.4f;
    bus.windscreenBottom = 0.95f;
    bus.windscreenHalfWidth = 0.96f;
    bus.rearWindowBottom = 1.5f;
    bus.rearWindowHalfWidth = 0.85f;
    bus.header = 2.3f;
    bus.roofTop = 2.55f;
    bus.pillars = {-3.74f, -1.9f, 0.0f, 1.9f, 3.74f};
    bus.archInner = 0.72f;
    bus.archTop = 0.3f;
    bus.archHalfLength = 0.5f;
    bus.doorRear = 0.95f;
    bus.doorFront = 1.95f;
    bus.doorTop = 2.0f;
    bus.doorSlide = {0.12f, 0.0f, -1.05f};
    bus.axles = {{2.75f, true}, {-1.65f, false}};
    bus.track = 0.9f;
    bus.wheelRadius = 0.4f;
    bus.tyreWidth = 0.3f;
    bus.connectionHeight = 0.15f;
    bus.suspensionRestLength = 0.4f;
    bus.seatRows = 6;
    bus.firstRowZ = 0.4f;
    bus.rowPitch = 0.76f;
    bus.seatColumns = {-0.78f, -0.38f, 0.38f, 0.78f};
    bus.seatWidth = 0.36f;
    bus.driverSeat = {-0.55f, 2.8f};
    bus.farView = {{0.0f, 2.1f, 1.0f}, 12.5f, 4.8f, {0.0f, 1.6f, 1.0f}};
    bus.nearView = {{0.0f, 1.9f, 0.5f}, 8.0f, 3.0f, {0.0f, 1.5f, 2.0f}};
    bus.arrowAt = {0.0f, 3.7f, 1.5f};
    bus.seatColor = {0.3f, 0.33f, 0.4f, 1.0f};
    bus.decalInk = {0.1f, 0.22f, 0.5f, 0.92f};
    bus.mass = 5200.0f;
    bus.maxMotorTorque = 2600.0f;
    bus.reverseTorque = 1800.0f;
    bus.brake = 9000.0f;
    bus.topSpeed = 23.3f;
    bus.maxSteerAngle = 45.0f;
    bus.steerAngleAtTopSpeed = 9.0f;
    bus.suspensionStiffness = 150000.0f;
    bus.suspensionDamping = 15000.0f;
    return bus;
}
