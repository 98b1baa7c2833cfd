#pragma once

class GalleryRenderer;

// The option contracts in the gallery: the contract list scrolled sideways
// with live prices, "--" profits and both links, and the exercise order
// dialog at a limit price (with its estimate) and over a time window.
namespace OptionContractScenes {
void addAll(GalleryRenderer& renderer);
// Registers a contract list controller that answers with the scenes'
// contracts and asks no server, for scenes that show the option tab.
void quietContracts();
}  // namespace OptionContractScenes
