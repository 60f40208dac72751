#pragma once
// The ad test panel of the developer scene: one button per ad operation of the networks.

#include "platform/ads/ad_network_b.h"
#include "platform/core/registry.h"

namespace bakery {

class test : public Behaviour {
public:
    Ref<Object> ext;  // a UI text; nothing uses it

    void interadmob();
    void rewardAdmob();
    void CallBaner();
    void netbAds();
    void netbReard();
    void callIronRewarded() {}
    void CallIronInter() {}
    void interCB() {}
    void VideoCB() {}
    void AdCallbackhanler(ShowResult result);

    static void describe(ClassBuilder<test>& c) {
        c.field("ext", &test::ext);
        c.op("interadmob", &test::interadmob);
        c.op("rewardAdmob", &test::rewardAdmob);
        c.op("CallBaner", &test::CallBaner);
        c.op("netbAds", &test::netbAds);
        c.op("netbReard", &test::netbReard);
        c.op("callIronRewarded", &test::callIronRewarded);
        c.op("CallIronInter", &test::CallIronInter);
        c.op("interCB", &test::interCB);
        c.op("VideoCB", &test::VideoCB);
    }

private:
    void show_toast(const std::string& text);
};

}  // namespace bakery
