#pragma once

// Registers AdsManager, TrackerController and RemoteConfigControl with the component registry.
void RegisterServicesComponents();
