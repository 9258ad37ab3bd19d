#include "content/CityTextures.h"

#include "engine/render/Texture.h"

// Placeholder bodies: each returns nothing until its picture is drawn.
std::shared_ptr<engine::Texture> CityTextures::Facade(int) {
    return nullptr;
}
std::shared_ptr<engine::Texture> CityTextures::FacadeLights(int) {
    return nullptr;
}
std::shared_ptr<engine::Texture> CityTextures::ShopFront(int) {
    return nullptr;
}
std::shared_ptr<engine::Texture> CityTextures::Roof(int) {
    return nullptr;
}
std::shared_ptr<engine::Texture> CityTextures::Asphalt() {
    return nullptr;
}
std::shared_ptr<engine::Texture> CityTextures::Pavement() {
    return nullptr;
}
std::shared_ptr<engine::Texture> CityTextures::Kerb() {
    return nullptr;
}
std::shared_ptr<engine::Texture> CityTextures::Grass() {
    return nullptr;
}
std::shared_ptr<engine::Texture> CityTextures::TimetableBoard(const std::string&) {
    return nullptr;
}
std::shared_ptr<engine::Texture> CityTextures::DestinationSign(const std::string&) {
    return nullptr;
}
