/*
 * Hands the parent to QObject and defines the destructors of manager and reply.
 */
#include "CJxNetworkAccessManager.h"
#include "CJxNetworkReply.h"

CJxNetworkReply::~CJxNetworkReply() = default;

CJxNetworkAccessManager::CJxNetworkAccessManager(QObject* parent) : QObject(parent) {}
CJxNetworkAccessManager::~CJxNetworkAccessManager() = default;
