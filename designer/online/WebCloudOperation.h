// The cloud render service `WebCloudOperationSoap` (service "WebCloudOperation", port
// "WebCloudOperationSoap"): jobs submitted, followed and paid for, on the member site. Every
// operation raises SoapError when the call fails; a record the service answers as nil is null.
#pragma once

#include "designer/online/SoapClient.h"

#include <memory>
#include <string>
#include <vector>

namespace designer::online {

// Describes the render service as an abstract interface with plain records for its answers, so
// callers depend neither on SOAP nor on XML. GetWebCloudOperationSoap supplies the implementation,
// and its methods each perform one call. Answers come back as records owned by the caller, or as a
// plain text or number for a few queries. A job is created with CloudCreatetask, whose JobId then
// serves as the key for the operations that query or change that job. A null record has to be
// ruled out before its Retid or other fields are read.
struct returnverify {
    int Retid = 0;
    std::string Retmes;
};

// A submission's answer: Retid 0 means accepted.
struct RetJob {
    // The default equals the accepted value, so a RetJob made by hand looks accepted. Only a
    // non-null record from CloudCreatetask tells the outcome.
    int Retid = 0;
    std::string JobId;
    std::string Retmes;
};

// Clouduserverify, GetUserInfo and QueryMoney all return this record, filled by the same reader.
struct UserInfo {
    int Flag = 0;
    int UserID = 0;
    std::string UserName;
    // Single precision, like every amount in this interface. A sum such as 0.1 has no exact float
    // form, so compare amounts with a tolerance instead of for equality.
    float UserMoney = 0;
    // QueryPreMoney takes a value of this name as its argument.
    std::string LastSN;
    std::string UserMail;
    float PreMoney = 0;
    std::string MD5Pwd;
};

// A render job. RenderType 1 picture, 2 panorama; RenderGrade 1 to 4; RenderStatus the stage
// reached (1 submitted .. 6 finished).
struct CRJob {
    // The job's key, kept as text. The operations take it under the name JobID or JobId, and the
    // spelling differs between them.
    std::string JobId;
    std::string JobName;
    int UserId = 0;
    // Text as received, like StartTime and EndTime; it has to be parsed before times can be
    // compared or subtracted.
    std::string UploadTime;
    // Read back as plain text, while the parameter of the same name in CloudCreatetask takes
    // bytes.
    std::string DesignFile;
    // The default 0 lies outside the listed values, as it does for RenderGrade and RenderStatus,
    // so it marks a field that has not been filled.
    int RenderType = 0;
    int RenderGrade = 0;
    float LightNess = 0;
    int ImageWidth = 0;
    int ImageHeight = 0;
    int RenderStatus = 0;
    int RenderServer = 0;
    std::string MaxFile;
    std::string ImagePath;  // the address of the rendered picture
    std::string StartTime;
    std::string EndTime;
    int CostType = 0;
    float CostValue = 0;
    int PayFlag = 0;
    std::string Memo;
    std::string ClientName;
    std::string SampleRoom;
};

using ArrayOfString = std::vector<std::string>;
// Byte parameters go out as Base64.
using Bytes = std::string;

// Every operation is pure virtual, so adding one here means adding its override in
// WebCloudOperationClient. The parameter names matter too, since the client sends names spelled
// the same way.
class WebCloudOperationSoap {
public:
    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~WebCloudOperationSoap() = default;

    // DesignFile is passed as raw bytes; the client does the Base64 encoding. Check the result for
    // null first, then Retid, and only then use JobId.
    [[nodiscard]] virtual std::unique_ptr<RetJob> CloudCreatetask(
        const std::string& JobName, int UserId, const Bytes& DesignFile, int RenderType, int RenderGrade,
        int ImageWidth, int ImageHeight, float LightNess, const std::string& ClientName,
        const std::string& SampleRoom, int CostType, float CostValue) = 0;
    [[nodiscard]] virtual std::unique_ptr<CRJob> GetClientJob(const std::string& JobID) = 0;
    [[nodiscard]] virtual std::unique_ptr<UserInfo> Clouduserverify(const std::string& username,
                                                                    const std::string& password,
                                                                    const std::string& codekey,
                                                                    const std::string& opcode, int Type) = 0;
    [[nodiscard]] virtual std::unique_ptr<UserInfo> GetUserInfo(int userid, const std::string& codekey) = 0;
    [[nodiscard]] virtual std::unique_ptr<CRJob> GetPro3dJob(const std::string& ServerName) = 0;
    [[nodiscard]] virtual std::unique_ptr<returnverify> PutPro3dJob(int ServerID, const std::string& JobId,
                                                                    const std::string& MaxFile,
                                                                    const std::string& Memo) = 0;
    [[nodiscard]] virtual std::unique_ptr<CRJob> GetRenderJob(const std::string& ServerName) = 0;
    // Takes the picture's bytes along with the status and times; PutRenderJob reports the same
    // without a picture.
    [[nodiscard]] virtual std::unique_ptr<returnverify> PutRenderJobEnd(int ServerID, const std::string& JobId,
                                                                        int RenderStatus, const std::string& StartTime,
                                                                        const std::string& EndTime,
                                                                        const Bytes& ImageData,
                                                                        const std::string& Memo) = 0;
    [[nodiscard]] virtual std::unique_ptr<returnverify> PutRenderJob(int ServerID, const std::string& JobId,
                                                                     int RenderStatus, const std::string& StartTime,
                                                                     const std::string& EndTime,
                                                                     const std::string& Memo) = 0;
    [[nodiscard]] virtual std::unique_ptr<returnverify> PayTessmobi(int UserID, float Money,
                                                                    const std::string& CodeKey) = 0;
    [[nodiscard]] virtual std::unique_ptr<UserInfo> QueryMoney(int userid) = 0;
    // Returns the number itself, so there is no null result to signal a missing answer.
    [[nodiscard]] virtual float QueryPreMoney(const std::string& LastSN) = 0;
    [[nodiscard]] virtual std::unique_ptr<returnverify> SendMail(int userid, const std::string& jobID) = 0;
    // The user's job ids joined by ",".
    [[nodiscard]] virtual std::string GetUserJobs(int UserID) = 0;
    // Gives the result's text unchanged, or an empty string when there is none.
    [[nodiscard]] virtual std::string GetJobFilePath(int count, int renderServer) = 0;
    [[nodiscard]] virtual std::unique_ptr<returnverify> ChangFirstRenderserver(int RenderServer,
                                                                               const std::string& clientname) = 0;
    [[nodiscard]] virtual std::unique_ptr<returnverify> ChangFirstRenderserverYsh(int RenderServer,
                                                                                  const std::string& clientname) = 0;
    // Takes only the ids and no target status, unlike ChangRenderStatus, which sets a given status
    // on one job.
    [[nodiscard]] virtual std::unique_ptr<returnverify> MulChangRenderStatus(const ArrayOfString& JobIDs) = 0;
    [[nodiscard]] virtual std::unique_ptr<returnverify> ChangRenderStatus(const std::string& JobID, int status) = 0;
    // imageFile is raw bytes, encoded by the client like DesignFile and ImageData.
    [[nodiscard]] virtual std::unique_ptr<returnverify> UpLoadImgFile(const std::string& JobID,
                                                                      const Bytes& imageFile, int wight,
                                                                      int hight) = 0;
    [[nodiscard]] virtual std::unique_ptr<CRJob> GetProTopJob(int status, int serverID) = 0;
    // Takes the JobID last, after the two values it shares with GetProTopJob. Like the other job
    // queries it may return null, so test the pointer before reading the job.
    [[nodiscard]] virtual std::unique_ptr<CRJob> GetProTopJobAgain(int status, int serverID,
                                                                   const std::string& JobID) = 0;
    [[nodiscard]] virtual std::unique_ptr<CRJob> GetPayTopJob(int status, int PayFlag) = 0;
    [[nodiscard]] virtual std::unique_ptr<returnverify> ChangeRenderServer(const std::string& JobID,
                                                                           int ServerID) = 0;
    [[nodiscard]] virtual std::unique_ptr<returnverify> QueryRenderServer(const std::string& ServerName) = 0;
    [[nodiscard]] virtual std::unique_ptr<returnverify> QueryCost(int flagpay) = 0;
    // The float stands between two values of other types; an int passed for costvalue converts
    // silently, so keep the order of flag, cost and job id in mind.
    [[nodiscard]] virtual std::unique_ptr<returnverify> ChangeCost(int flagpay, float costvalue,
                                                                   const std::string& JobID) = 0;
};

// A client on the member site: with an empty address the site's
// "/cloudproduct/WebCloudOperation.asmx" (its WSDL document with useWSDL); a given address is
// taken as it is. Null while the site is off and no address is given. Creating it sends nothing.
[[nodiscard]] std::shared_ptr<WebCloudOperationSoap> GetWebCloudOperationSoap(bool useWSDL,
                                                                              const std::string& address,
                                                                              const SoapSite& site);

}  // namespace designer::online
